class A { };
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
// a comment line here
/* block
/* block
/* block
/* block
/* block
/* block
/* block
/* block
/* block
/* block
/* block
/* block
/* block
/* block
/* block
/* block
/* block
/* block
/* block
/* block
*/
