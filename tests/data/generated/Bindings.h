/*
 * Declares a dialog that lays itself out from a resource and binds its controls to the public
 * members below through the four overrides of the base dialog. The members are public, so they can
 * be reached from outside the class.
 */
#pragma once

class CBindings : public KVDialog
{
public:
						CBindings();
	virtual				~CBindings();

// virtuals
protected:
	virtual bool		CreateDialogLayout();
	virtual void		OnInitializeContent();
	virtual void		OnDDXInitialize();
	virtual void		OnUpdateUI();

// events
protected:

// dispatch map
protected:
	// Declares the event table that Bindings.cpp fills, here with no entries.
	DEFINE_EVENT_DISPATH_MAP;

// DDX
public:
	// Each member stores the value of one control bound in OnDDXInitialize, except the pairs for
	// the fill pattern (index and color), the pen (style and weight) and the layer class (value
	// and selection), which each share one control.
	bool                      fCheck;
	bool                      fRadio;
	Sint32                    fCount;
	double                    fLength;
	TXString                  fNote;
	short                     fChoice;
	SMarkerPopupValue         fMarker;
	short                     fFillIndex;
	Tools::CRGBColor          fFillColor;
	short                     fWeight;
	short                     fDash;
	short                     fPenLineStyle;
	short                     fPenLineWeight;
	Tools::CRGBColor          fTint;
	Sint32                    fLevel;
	bool                      fExtras;
	bool                      fMode;
	TXString                  fLayerClassValue;
	short                     fLayerClassSelection;

// Inner data
private:

};
