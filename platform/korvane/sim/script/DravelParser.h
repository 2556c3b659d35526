// Reads the text of a script into its tree (DravelSyntax.h). The form:
//
//   program    { declaration | RUN ( name ) ; }
//   declaration  CONST { name = constant ; }  |  VAR { name {, name} : type ; }
//              | PROCEDURE name [parameters] ; routine-body ;
//              | FUNCTION name [parameters] : type ; routine-body ;
//   parameters ( [VAR] name {, name} : type { ; [VAR] name {, name} : type } )
//   routine-body { declaration } BEGIN statements END
//   statement  empty | name := expr | name [( args )] | BEGIN statements END
//              | IF expr THEN statement [ELSE statement]
//              | CASE expr OF [labels : statement {; labels : statement}] [;] END
//              | FOR name := expr TO|DOWNTO expr DO statement
//   expr       relations (= <> < <= > >=) over sums (+ - OR) over products (* AND) over
//              factors: number, 'text', name, name(args), ( expr ), NOT factor, - factor
//
// Comments are { ... }; a quote inside a text is written twice; letter case of keywords and
// names does not matter. Every nesting is bounded, so hostile input ends with an error; long
// ELSE IF chains do not nest.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "DravelSyntax.h"

namespace KorvaneSim {

// Statements, routines and parenthesised expressions nest at most this deep.
inline constexpr int kDravelMaxNesting = 100;
// An expression tree is at most this high (a chain of 200 operators).
inline constexpr int kDravelMaxExpressionHeight = 200;

// The program, or null with the line and message in `error`.
std::unique_ptr<DravelProgram> ParseDravel(std::string_view text, const std::string& source, DravelError& error);

}  // namespace KorvaneSim
