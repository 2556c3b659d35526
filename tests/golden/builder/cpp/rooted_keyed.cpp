#include "StdAfx.h"

#include "rooted_keyed.h"
#include "PluginResource.h"

// dialog control IDs
#define		kOK                   1
#define		kCancel               2
#define		kCaption              4
#define		kMy_Name              5
#define		kNotes                6
#define		kEnabled              7
#define		kChoice               8
#define		kCount                9
#define		kAngle                10
#define		kColor                11
#define		kFill                 12
#define		kLine                 13
#define		kTint                 14
#define		kLevel                15
#define		kOptions              16
#define		kModes                17
#define		kLayer                18
#define		kMarker               19
#define		kWeight               20
#define		kStyle                21
#define		kApply                22
#define		kReset                23
#define		kItems                24

// custom strings IDs
#define		kStrHello             (short)129, (short)49		// Hello there
#define		kStrName              (short)129, (short)50		// Name(1)
#define		kStrFailed_Text       (short)129, (short)51		// Failed

EVENT_DISPATCH_MAP_BEGIN( CMyDialog );
ADD_DISPATCH_EVENT( kApply, OnApply );
ADD_DISPATCH_EVENT( kReset, OnReset );
EVENT_DISPATCH_MAP_END;

CMyDialog::CMyDialog()
{
	// Assign settings tag to this dialog so it would save it's position and size automatically
	this->SetSavedSettingsTag( "MyPlugin", "MyDialog" );
}

CMyDialog::~CMyDialog()
{
}

bool CMyDialog::CreateDialogLayout()
{
	return this->CreateDialogLayoutFromKVR( "MyPlugin/DialogLayout/MyDialog.dv" );
}

void CMyDialog::OnInitializeContent()
{
	KVDialog::OnInitializeContent();

	// TODO: Fill up your dialog controls here
}

void CMyDialog::OnDDXInitialize()
{
	this->AddDDX_EditText( kMy_Name, & fMy_Name, false );
	this->AddDDX_EditText( kNotes, & fNotes, true );
	this->AddDDX_CheckButton( kEnabled, & fEnabled );
	this->AddDDX_RadioButton( kChoice, & fChoice );
	this->AddDDX_EditInteger( kCount, & fCount );
	this->AddDDX_EditReal( kAngle, & fAngle, KVEditRealCtrl::kEditControlAngle );
	this->AddDDX_PulldownMenu( kColor, & fColor );
	this->AddDDX_PatternPopup( kFill, & fFillIndex, & fFillColor );
	this->AddDDX_LineAttribsPopup( kLine, & fLineLineStyle, & fLineLineWeight );
	this->AddDDX_ColorPopup( kTint, & fTint );
	this->AddDDX_Slider( kLevel, & fLevel );
	this->AddDDX_CheckGroupBox( kOptions, & fOptions );
	this->AddDDX_RadioGroupBox( kModes, & fModes );
	this->AddDDX_ChooseClassPopup( kLayer, & fLayerValue, & fLayerSelection );
	this->AddDDX_MarkerPopup( kMarker, & fMarker );
	this->AddDDX_LineWeightPopup( kWeight, & fWeight );
	this->AddDDX_LineStylePopup( kStyle, & fStyle );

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


