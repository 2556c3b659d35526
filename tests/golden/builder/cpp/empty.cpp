#include "StdAfx.h"

#include "empty.h"
#include "PluginResource.h"

// dialog control IDs
#define		kDialogID             129
#define		kOK                   1
#define		kCancel               2


EVENT_DISPATCH_MAP_BEGIN( CEmpty );
EVENT_DISPATCH_MAP_END;

CEmpty::CEmpty()
{
	// Assign settings tag to this dialog so it would save it's position and size automatically
	this->SetSavedSettingsTag( "Empty" );
}

CEmpty::~CEmpty()
{
}

bool CEmpty::CreateDialogLayout()
{
	return this->CreateDialogLayoutFromRsrc( kDialogID );
}

void CEmpty::OnInitializeContent()
{
	KVDialog::OnInitializeContent();

	// TODO: Fill up your dialog controls here
}

void CEmpty::OnDDXInitialize()
{

}

void CEmpty::OnUpdateUI()
{
	KVDialog::OnUpdateUI();
}


