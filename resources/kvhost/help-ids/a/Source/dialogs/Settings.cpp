// The dialogs of the sample source tree.
void ShowSettings() { RunLayoutDialog("SampleSettings"); }
void ShowAbout() { RunDialog("SampleAbout"); }
