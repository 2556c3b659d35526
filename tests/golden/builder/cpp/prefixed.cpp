#include "StdAfx.h"

#include "prefixed.h"
#include "PluginResource.h"

// dialog control IDs
#define		kDialogID             129
#define		kOK                   1
#define		kCancel               2
#define		kCtlCaption              4
#define		kCtlMy_Name              5
#define		kCtlNotes                6
#define		kCtlEnabled              7
#define		kCtlChoice               8
#define		kCtlCount                9
#define		kCtlAngle                10
#define		kCtlColor                11
#define		kCtlFill                 12
#define		kCtlLine                 13
#define		kCtlTint                 14
#define		kCtlLevel                15
#define		kCtlOptions              16
#define		kCtlModes                17
#define		kCtlLayer                18
#define		kCtlMarker               19
#define		kCtlWeight               20
#define		kCtlStyle                21
#define		kCtlApply                22
#define		kCtlReset                23
#define		kCtlItems                24


EVENT_DISPATCH_MAP_BEGIN( CMyDialog );
ADD_DISPATCH_EVENT( kCtlApply, OnApply );
ADD_DISPATCH_EVENT( kCtlReset, OnReset );
EVENT_DISPATCH_MAP_END;

CMyDialog::CMyDialog()
{
	// Assign settings tag to this dialog so it would save it's position and size automatically
	this->SetSavedSettingsTag( "MyDialog" );
}

CMyDialog::~CMyDialog()
{
}

bool CMyDialog::CreateDialogLayout()
{
	return this->CreateDialogLayoutFromRsrc( kDialogID );
}

void CMyDialog::OnInitializeContent()
{
	KVDialog::OnInitializeContent();

	// TODO: Fill up your dialog controls here
}

void CMyDialog::OnDDXInitialize()
{
	this->AddDDX_EditText( kCtlMy_Name, & fMy_Name, false );
	this->AddDDX_EditText( kCtlNotes, & fNotes, true );
	this->AddDDX_CheckButton( kCtlEnabled, & fEnabled );
	this->AddDDX_RadioButton( kCtlChoice, & fChoice );
	this->AddDDX_EditInteger( kCtlCount, & fCount );
	this->AddDDX_EditReal( kCtlAngle, & fAngle, KVEditRealCtrl::kEditControlAngle );
	this->AddDDX_PulldownMenu( kCtlColor, & fColor );
	this->AddDDX_PatternPopup( kCtlFill, & fFillIndex, & fFillColor );
	this->AddDDX_LineAttribsPopup( kCtlLine, & fLineLineStyle, & fLineLineWeight );
	this->AddDDX_ColorPopup( kCtlTint, & fTint );
	this->AddDDX_Slider( kCtlLevel, & fLevel );
	this->AddDDX_CheckGroupBox( kCtlOptions, & fOptions );
	this->AddDDX_RadioGroupBox( kCtlModes, & fModes );
	this->AddDDX_ChooseClassPopup( kCtlLayer, & fLayerValue, & fLayerSelection );
	this->AddDDX_MarkerPopup( kCtlMarker, & fMarker );
	this->AddDDX_LineWeightPopup( kCtlWeight, & fWeight );
	this->AddDDX_LineStylePopup( kCtlStyle, & fStyle );

}

void CMyDialog::OnUpdateUI()
{
	KVDialog::OnUpdateUI();
}

void CMyDialog::OnApply(Sint32 controlID, KVDialogEventArgs& eventArgs)
{
}

void CMyDialog::OnReset(Sint32 controlID, KVDialogEventArgs& eventArgs)
{
}


