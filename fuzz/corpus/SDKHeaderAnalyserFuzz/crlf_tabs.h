class I {
	virtual void	KCOM_CALLTYPE F(void) = 0; // x
};
