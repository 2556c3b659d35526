/*
 * Declares a dialog with no bound values whose one handler, OnButton, is listed in the dispatch
 * map for the button control.
 */
#pragma once

class CSample : public KVDialog
{
public:
						CSample();
	virtual				~CSample();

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
	void				OnButton(Sint32 controlID, KVDialogEventArgs& eventArgs);

// DDX
protected:

// Inner data
private:

};
