// The resource ids of the plug-in project: the layout resources of the generated dialog classes.
#pragma once

#define kDialogID 129
#define kBindingsDialogID 130
