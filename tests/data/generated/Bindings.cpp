/*
 * Binds each control of the dialog laid out from kBindingsDialogID to a public member of the
 * class, one control id per member or member pair, so the framework moves values between controls
 * and members. Its dispatch map is empty, and the remaining overrides only call the base dialog.
 */
#include "StdAfx.h"

#include "Bindings.h"
#include "PluginResource.h"

// dialog control IDs
#define		kOK                   1
// Each binding below names its control by one of these ids, which refer to controls of the layout
// loaded from kBindingsDialogID.
#define		kCancel               2
#define		kCheck                3
#define		kRadio                4
#define		kCount                5
#define		kLength               6
#define		kNote                 7
#define		kChoice               8
#define		kMarker               9
#define		kFill                 10
#define		kWeight               11
#define		kDash                 12
#define		kPen                  13
#define		kTint                 14
#define		kLevel                15
#define		kExtras               16
#define		kMode                 17
#define		kLayerClass           18


// No event reaches a handler of this class; only the bindings connect its controls.
EVENT_DISPATCH_MAP_BEGIN( CBindings );
EVENT_DISPATCH_MAP_END;

CBindings::CBindings()
{
}

CBindings::~CBindings()
{
}

bool CBindings::CreateDialogLayout()
{
	// Answers whether the layout could be built from the resource id defined in PluginResource.h.
	return this->CreateDialogLayoutFromRsrc( kBindingsDialogID );
}

void CBindings::OnInitializeContent()
{
	KVDialog::OnInitializeContent();

	// TODO: Fill up your dialog controls here
}

void CBindings::OnDDXInitialize()
{
	// Each call pairs a control id with the address of the member that holds its value; the
	// pattern, line attributes and class popups each fill two members.
	this->AddDDX_CheckButton( kCheck, & fCheck );
	this->AddDDX_RadioButton( kRadio, & fRadio );
	this->AddDDX_EditInteger( kCount, & fCount );
	// The real edit is bound as a dimension, the kind passed with it.
	this->AddDDX_EditReal( kLength, & fLength, KVEditRealCtrl::kEditControlDimension );
	this->AddDDX_EditText( kNote, & fNote, true );
	this->AddDDX_PulldownMenu( kChoice, & fChoice );
	this->AddDDX_MarkerPopup( kMarker, & fMarker );
	this->AddDDX_PatternPopup( kFill, & fFillIndex, & fFillColor );
	this->AddDDX_LineWeightPopup( kWeight, & fWeight );
	this->AddDDX_LineStylePopup( kDash, & fDash );
	this->AddDDX_LineAttribsPopup( kPen, & fPenLineStyle, & fPenLineWeight );
	this->AddDDX_ColorPopup( kTint, & fTint );
	this->AddDDX_Slider( kLevel, & fLevel );
	this->AddDDX_CheckGroupBox( kExtras, & fExtras );
	this->AddDDX_RadioGroupBox( kMode, & fMode );
	this->AddDDX_ChooseClassPopup( kLayerClass, & fLayerClassValue, & fLayerClassSelection );
}

void CBindings::OnUpdateUI()
{
	KVDialog::OnUpdateUI();
}
