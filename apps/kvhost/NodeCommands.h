// kvhost's node viewer commands and the host option that opens a document file first:
//   nodes [--expand all|DEPTH] [--find CRITERION]   the viewer's rows as drawn and its info pane
//   node-data --find CRITERION [--set FIELD=VALUE]  the node data rows of the node found, and one
//                                                   edit (the question it asks answered yes)
//   --document F.kvx                                opens the host document file before any command
// CRITERION is type=N, name=S, index=N or handle=0xH. Both commands run the module's menu command
// "DebugListViewEx" through its sink, as "menu" does, with a script of user events of their own:
// rows are opened by clicks on their lists, the find dialog is filled in, the node data dialog
// opened and one of its rows edited.
#pragma once

#include <string>
#include <vector>

namespace KorvaneSim {
class SimHost;
}

namespace KvhostNodes {

struct Options {
    std::string document;
    std::string expand;  // "all" or a depth; empty: as the viewer opens
    std::string find;
    std::string set;
    bool reset = false;  // node-data: "Reset Object" once the rows (and the edit) are printed
    std::string png;  // kvhost's --png: the viewer's picture as it closes
    bool anyNodeOption = false;  // --expand, --find, --set or --reset was given
    std::vector<std::string> given;  // the options seen
};

Options& GetOptions();

// Takes the option at argv[i] when it is one of these (moving i past its value); false when it is
// none of them. A missing or malformed value sets `error`.
bool ParseOption(int argc, char** argv, int& i, std::string& error);
// The options that belong to `command` only; "" when they fit, else the error.
std::string CheckOptions(const std::string& command);
// Opens the --document file, when one was given; false with the error.
bool OpenDocument(std::string& error);

// The node commands write the viewer's picture themselves (--png), and none when they fail.
bool TakesItsOwnPicture(const std::string& command);
bool FailedWithoutPicture(const std::string& command, int result);

int RunNodes(KorvaneSim::SimHost& host);
int RunNodeData(KorvaneSim::SimHost& host);

}  // namespace KvhostNodes
