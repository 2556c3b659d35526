#pragma once

class CEmpty : public KVDialog
{
public:
						CEmpty();
	virtual				~CEmpty();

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

// DDX
protected:

// Inner data
private:

};
