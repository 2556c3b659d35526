// What the proxy methods refer to and do not define: the proxy call, the interface id field and
// the C# types named after the host's value types. The methods are wrapped into this class.
using System;

public struct Sint32 {}
public struct WorldPt {}
public struct WorldPt3 {}
public struct HXHandle {}
public struct TransformMatrix {}
public struct QNObjectHandle {}
public enum EMeshErrorType { Ok }
public enum EFolderSpecifier { None }

public static class KorvaneProxy {
    public static object doCall(object interfaceID, int index, params object[] arguments) { return null; }
}
