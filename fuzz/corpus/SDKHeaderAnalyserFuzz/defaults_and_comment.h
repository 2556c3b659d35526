class I { virtual void KCOM_CALLTYPE F(short s = (short)-1, char n[8], Sint32, ) const = 0; /* open
