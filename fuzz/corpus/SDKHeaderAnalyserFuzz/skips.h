/* Declarations outside any class: anonymous typedef struct, forward struct, enum, using directive,
   semicolon-less static. */
typedef struct {
 int x;
} SThing;
struct S;
enum E { kA };
using namespace X;
static int y
