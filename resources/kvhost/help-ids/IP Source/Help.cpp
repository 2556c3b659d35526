// A dialog of the second tree.
void Help() { DisplayContextualHelp("SampleHelp"); }
