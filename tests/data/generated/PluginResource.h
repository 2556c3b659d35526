// The resource ids of the plug-in project: the sample dialog's layout resource.
#pragma once

#define kDialogID 129
