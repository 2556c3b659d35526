#include "StdAfx.h"

#include "Sample.h"
#include "PluginResource.h"

// dialog control IDs
#define		kOK                   1
#define		kCancel               2
#define		kButton               3


EVENT_DISPATCH_MAP_BEGIN( CSample );
ADD_DISPATCH_EVENT( kButton, OnButton );
EVENT_DISPATCH_MAP_END;

CSample::CSample()
{
	// Assign settings tag to this dialog so it would save it's position and size automatically
	this->SetSavedSettingsTag( "Sample" );
}

CSample::~CSample()
{
}

bool CSample::CreateDialogLayout()
{
	return this->CreateDialogLayoutFromRsrc( kDialogID );
}

void CSample::OnInitializeContent()
{
	KVDialog::OnInitializeContent();

	// TODO: Fill up your dialog controls here
}

void CSample::OnDDXInitialize()
{

}

void CSample::OnUpdateUI()
{
	KVDialog::OnUpdateUI();
}

void CSample::OnButton(Sint32 controlID, KVDialogEventArgs& eventArgs)
{
	gSampleButtonClicks++;
}

