class A { virtual void KCOM_CALLTYPE F() = 0; };
class B {
 virtual void KCOM_CALLTYPE G(Sint32