#pragma once

class CMyDialog : public KVDialog
{
public:
						CMyDialog();
	virtual				~CMyDialog();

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
	DEFINE_EVENT_DISPATH_MAP;
	void				OnApply(Sint32 controlID, KVDialogEventArgs& eventArgs);
	void				OnReset(Sint32 controlID, KVDialogEventArgs& eventArgs);

// DDX
protected:
	TXString                  fMy_Name;
	TXString                  fNotes;
	bool                      fEnabled;
	bool                      fChoice;
	Sint32                    fCount;
	double                    fAngle;
	short                     fColor;
	short                     fFillIndex;
	Tools::CRGBColor          fFillColor;
	short                     fLineLineStyle;
	short                     fLineLineWeight;
	Tools::CRGBColor          fTint;
	Sint32                    fLevel;
	bool                      fOptions;
	bool                      fModes;
	TXString                  fLayerValue;
	short                     fLayerSelection;
	SMarkerPopupValue         fMarker;
	short                     fWeight;
	short                     fStyle;

// Inner data
private:

};
