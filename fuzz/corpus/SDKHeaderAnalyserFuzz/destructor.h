/* Class with only a virtual destructor: no KCOM_CALLTYPE, no pure specifier. */
class I {
 virtual ~I();
};
