// Bytes drive the document wrappers over the simulated document: each byte picks an operation,
// the following bytes its objects and values. The operations reach every kind the document holds:
// drawing objects and containers, names and classes, symbols and their instances, record formats,
// records and their fields, worksheets, auxiliary data records, plug-in objects of a definition of
// the target's own (placed at a point or along a path, recalculated, given path and profile
// groups, moved and deleted), meshes, bounds and transforms. After every operation the host checks
// its tree: one list per object, owners consistent, no tombstone reachable, the name index in step
// with every live named object, records and auxiliary data records on auxiliary lists, no
// definition holding itself.
//
// The seed corpus (fuzz/corpus/DocumentOpsFuzz) is written by DocumentOpsFuzzSeeds.py: a seed per
// operation, and seeds that build the drawings of the golden fixture and the tests' standard
// document. With QB_FUZZ_EVERY_OPERATION=1 in the environment the target aborts at exit when an
// operation was never reached, which ctest uses to show that the corpus reaches every one.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "FuzzBytes.h"
#include "FuzzHost.h"
#include "SimDocument.h"
#include "SimHost.h"
#include "SimPluginObjects.h"
#include "SimWorksheets.h"
#include "foundation/math/KVPolygon2D.h"
#include "foundation/objects/KVArcObj.h"
#include "foundation/objects/KVClass.h"
#include "foundation/objects/KVGroupObj.h"
#include "foundation/objects/KVLayerObj.h"
#include "foundation/objects/KVLine2DObj.h"
#include "foundation/objects/KVLocus2DObj.h"
#include "foundation/objects/KVMeshCreator.h"
#include "foundation/objects/KVParametricObj.h"
#include "foundation/objects/KVPolygon2DObj.h"
#include "foundation/objects/KVPolygon3DObj.h"
#include "foundation/objects/KVRecordFormatObj.h"
#include "foundation/objects/KVRecordObj.h"
#include "foundation/objects/KVSymbolObj.h"
#include "foundation/objects/KVTextBlockObj.h"
#include "foundation/plugin_support/KVExtensionParametric.h"
#include "foundation/plugin_support/KVParametric_EventSink.h"
#include "korvane/ISDK.h"
#include "korvane/ModuleEntry.h"
#include "sdk/HXObjectIdentity.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/HXTraversal.h"
#include "sdk/KCOM.h"

using namespace KVFC::KVObjects;
using KVFC::Math::KVPoint2D;
using KVFC::Math::KVPoint3D;

namespace {

using Reader = FuzzBytes;

// The operations, in the order of their byte values (the byte modulo their count).
enum Op : uint8_t {
    // Each step reads one byte modulo kOperationCount, which is 40 here, so a byte of 41 picks
    // kGroup. A new operation goes just before kOperationCount; inserting it earlier shifts the
    // byte value of every later operation and changes what the existing seeds do.
    kLocus, kGroup, kPolygon, kText, kArc, kPolygon3D, kSymbolDefinition, kSymbolByName, kLayer, kAddToGroup,
    kAttachAux, kDelete, kDuplicate, kMove, kRotate, kTransform, kName, kClass, kFillSolid, kSelectMembers,
    kFormat, kRecord, kFieldValue, kWorksheet, kPlace, kPlaceAlongPath, kRecalculate, kRoleGroup, kAuxData,
    kRemoveAuxData, kSymbolInstance, kBounds, kFindRecord, kInsertInto, kDeleteAux, kParameters, kMesh,
    kScaleOrMirror, kNamedObject, kLine,
    // This is both the count and a sentinel. Step's modulo never yields it, but the switch still
    // names it so every enumerator is covered.
    kOperationCount
};

// These are per-operation counters for the whole process, not for one input. They keep growing
// across inputs and are read only by ReportUnreached at exit.
uint64_t gReached[kOperationCount] = {};
// This is set once, from the environment, on the first input.
bool gEveryOperationWanted = false;

// Live handles only: a handle leaves the pool when its object is deleted.
struct Pool {
    // The same handle can sit here more than once, for example when a lookup returns an object
    // already added. That weights Pick toward it.
    std::vector<QNObjectHandle> handles;
    // A byte is consumed only when the pool is not empty, so an empty pool shifts how every later
    // byte is read. With three handles, a byte of 7 picks index 1.
    QNObjectHandle Pick(Reader& in) {
        if (handles.empty()) return nullptr;
        return handles[in.Byte() % handles.size()];
    }
    // Null handles are skipped, so failed creations and lookups that find nothing never enter the
    // pool.
    void Add(QNObjectHandle h) {
        if (h) handles.push_back(h);
    }
    // Drops what the document no longer has (deleted with a container, replaced by a
    // recalculation, converted, or a removed auxiliary data record).
    void Prune() {
        // Survivors keep their order. A handle counts as live exactly when the document can still
        // peek it.
        std::vector<QNObjectHandle> live;
        for (QNObjectHandle h : handles)
            if (KorvaneSim::GetDocument().Peek(h)) live.push_back(h);
        handles.swap(live);
    }
};

// There are only sixteen names, n0 to n15, so names collide often and lookups by name tend to find
// something.
std::string Name(Reader& in) { return "n" + std::to_string(in.Byte() % 16); }

// Texts of every length a string keeps inline or in a block of the host partition.
TXString Text(Reader& in) {
    std::string text = Name(in);
    // This gives 0 to 23 repeats of nine characters each, so texts run from 2 characters ("n0") to
    // 210 ("n15" plus 207).
    const int repeats = in.Byte() % 24;
    for (int i = 0; i < repeats; ++i) text += " and more";
    return TXString(text.c_str());
}

// ---- the target's plug-in object: its recalculation makes a line and a locus ----------------

class FuzzObjectSink : public KVFC::PluginSupport::KVParametric_EventSink {
public:
    using KVParametric_EventSink::KVParametric_EventSink;
    // The recalculation reads Width and builds a line from the origin to (Width, 1) and a locus at
    // (0, 2). Neither handle is kept or returned.
    int32_t OnRecalculate() override {
        KVParametricObj object(GetObjectHandle());
        const double width = object.GetParamReal(TXString("Width"));
        // A Width that is not finite is replaced by 1, so the line's end stays a finite point.
        KVLine2DObj base(KVPoint2D(0, 0), KVPoint2D(std::isfinite(width) ? width : 1, 1));
        KVLocus2DObj mark(KVPoint2D(0, 2));
        return 0;
    }
};

const KVFC::PluginSupport::SParametricDefinitionByID kDefinition = {
    10000, 1, Korvane::Extension::kParametricSubType_Linear, 1, 0, 1, 0, 1, 0};
// The last entry, all null and zero, ends the list. "Label" and "Width" are the names kParameters
// and OnRecalculate use, so renaming one means changing all three places.
const KVFC::PluginSupport::SParamDefinitionByID kParams[] = {
    {"Label", 10000, 1, "none", "none", 4, 0},
    {"Width", 10000, 2, "1", "1", 3, 0},
    {nullptr, 0, 0, nullptr, nullptr, 0, 0},
};

class FuzzObject : public KVFC::PluginSupport::KVExtensionParametric {
public:
    // FuzzEntry compares the class ID given in create and release actions against this value.
    static constexpr KVIID kClassID = "{A0000028-0000-0000-0000-0000000000F0}"_kviid;
    explicit FuzzObject(HostCallbackPtr callback) : KVExtensionParametric(callback, kDefinition, kParams, nullptr) {}
    // This returns a reference to a member, so the name lives as long as the object. "FuzzObject"
    // is the name kPlace and kPlaceAlongPath place by.
    TXString& GetUniversalName() override {
        fName = "FuzzObject";
        return fName;
    }
    int32_t QueryExtensionValue() override { return 1; }
    // On a failed allocation this returns null instead of throwing.
    Korvane::Extension::IParametricEventSink* CreateParametricEventSink(IKVUnknown* parent) override {
        return new (std::nothrow) FuzzObjectSink(parent);
    }

private:
    TXString fName;
};

// This is the module entry the host attaches. Every call first points the module's SDK globals at
// the given callback. Registering announces FuzzObject's class, creating allocates one, and
// releasing deletes it. Other actions, or other class IDs, return success without doing anything.
int32_t FuzzEntry(int32_t action, void* moduleInfo, const KVIID* classID, IKVUnknown** iface, HostCallbackPtr callback) {
    InitializeHostSDK(callback);
    SetCurrentHostCallback(callback);
    if (action == Korvane::kActionRegister) {
        KCOMRegisterClass(FuzzObject::kClassID, Korvane::kKindParametric, moduleInfo, 1);
    } else if (action == Korvane::kActionCreate && *classID == FuzzObject::kClassID) {
        *iface = new (std::nothrow) FuzzObject(callback);
        if (!*iface) return Korvane::kEntryFailed;
    } else if (action == Korvane::kActionRelease && *classID == FuzzObject::kClassID) {
        // A pointer that is not a FuzzObject casts to null, and deleting null does nothing.
        delete dynamic_cast<FuzzObject*>(*iface);
    }
    return Korvane::kEntryOk;
}

// The outline has 0 to 4 vertices, two bytes each, so empty, single-point and two-point outlines
// occur.
KVFC::Math::KVPolygon2D Outline(Reader& in) {
    KVFC::Math::KVPolygon2D polygon;
    const int n = in.Byte() % 5;
    for (int i = 0; i < n; ++i) polygon.AddVertex(KVPoint2D(in.Number(), in.Number()));
    return polygon;
}

// One byte picks the operation and is counted; the operation then reads its own bytes.
// Declarations with several initializers read them left to right, so in kAddToGroup the object is
// picked before the container.
void Step(Reader& in, Pool& pool) {
    const auto op = static_cast<Op>(in.Byte() % kOperationCount);
    ++gReached[op];
    switch (op) {
        case kLocus: pool.Add(KVLocus2DObj(KVPoint2D(in.Number(), in.Number())).GetHandle()); break;
        case kGroup: pool.Add(KVGroupObj().GetHandle()); break;
        case kPolygon: pool.Add(KVPolygon2DObj(Outline(in)).GetHandle()); break;
        case kText: pool.Add(KVTextBlockObj(Text(in), KVPoint2D(in.Number(), 0)).GetHandle()); break;
        case kArc: pool.Add(KVArcObj(KVPoint2D(in.Number(), in.Number()), in.Number()).GetHandle()); break;
        case kPolygon3D: {
            KVPolygon3DObj polygon;
            polygon.AddVertex(in.Number(), in.Number(), in.Number(), true);
            pool.Add(polygon.GetHandle());
            break;
        }
        case kSymbolDefinition: pool.Add(KVSymbolDefObj(TXString(Name(in).c_str())).GetHandle()); break;
        case kSymbolByName: pool.Add(KVSymbolObj(TXString(Name(in).c_str()), KVPoint2D(0, 0), in.Number()).GetHandle()); break;
        case kLayer: pool.Add(KVLayerObj(TXString(Name(in).c_str())).GetHandle()); break;
        case kAddToGroup: {
            const QNObjectHandle object = pool.Pick(in), container = pool.Pick(in);
            // Object and container may be the same handle or null. The tree check that follows the
            // step judges whatever the wrapper did with them.
            KVGroupObj(container).AddObject(object);
            break;
        }
        case kAttachAux: {
            const QNObjectHandle object = pool.Pick(in), owner = pool.Pick(in);
            KVObject(owner).AttachAuxObject(object);
            break;
        }
        case kDelete: {
            KVObject object(pool.Pick(in));
            object.DeleteObject(true);
            // Deleting an object can take contained objects with it, so the whole pool is pruned,
            // not just the picked handle.
            pool.Prune();
            break;
        }
        case kDuplicate: pool.Add(HX_DuplicateObject(gCurrentHostCallback, pool.Pick(in))); break;
        case kMove: KVObject(pool.Pick(in)).MoveObject(in.Number(), in.Number()); break;
        case kRotate: {
            KVObject object(pool.Pick(in));
            object.RotateObject(KVPoint2D(in.Number(), in.Number()), in.Number());
            break;
        }
        case kTransform: {
            KVFC::Math::KVTransformMatrix matrix;
            matrix.RotateAboutZ(in.Number());
            matrix.Translate(in.Number(), in.Number(), in.Number());
            // The two flags come from the low bits of two further bytes.
            KVObject(pool.Pick(in)).TransformGeometry(matrix, in.Byte() & 1, in.Byte() & 1);
            break;
        }
        case kName: KVObject(pool.Pick(in)).SetObjectName(TXString(Name(in).c_str())); break;
        case kClass: KVObject(pool.Pick(in)).SetObjectClass(KVClass(TXString(Name(in).c_str()))); break;
        case kFillSolid: KVObjectAttr(pool.Pick(in)).SetFillSolid(); break;
        case kSelectMembers: {
            KVGroupObj group(pool.Pick(in));
            for (KVObjectIterator it = group.GetMemberIterator(); *it; it.NextSelected()) KVObject(*it).SetSelected(true);
            break;
        }
        case kFormat: {
            KVRecordFormatObj format{TXString(Name(in).c_str())};
            format.AddFieldText("Note", Text(in));
            // The Count value is the raw byte, 0 to 255.
            format.AddFieldLong("Count", in.Byte());
            if (in.Byte() & 1) format.SetVisible(false);
            pool.Add(format.GetHandle());
            break;
        }
        case kRecord: {
            const QNObjectHandle format = pool.Pick(in), owner = pool.Pick(in);
            pool.Add(KVRecordObj(format, owner, true).GetHandle());
            break;
        }
        case kFieldValue: {
            KVRecordObj record(pool.Pick(in));
            // Field indices run from 0 to 2. A format made by kFormat has two fields, so index 2
            // lies past them.
            const size_t field = in.Byte() % 3;
            if (in.Byte() & 1) record.SetFieldValueString(field, Text(in));
            else record.SetFieldValueLong(field, static_cast<int32_t>(in.Signed()));
            // A second pick sets a field on whatever handle comes up, treated as a format.
            KVRecordFormatObj(pool.Pick(in)).SetFieldValueString(field, Text(in));
            break;
        }
        case kWorksheet: {
            // There are 0 to 3 rows of 0 to 3 cells each. Every cell in a row holds the same
            // signed byte as text.
            std::vector<std::vector<std::string>> rows(in.Byte() % 4);
            for (auto& row : rows) row.assign(in.Byte() % 4, std::to_string(in.Signed()));
            pool.Add(KorvaneSim::GetWorksheets().Create(Name(in), rows));
            break;
        }
        case kPlace: pool.Add(KVParametricObj(TXString("FuzzObject"), KVPoint2D(in.Number(), in.Number()), in.Number()).GetHandle()); break;
        case kPlaceAlongPath: {
            // Placing along a path may use up or convert the picked path object, so the pool is
            // pruned after the new handle is added.
            pool.Add(KVParametricObj(TXString("FuzzObject"), pool.Pick(in)).GetHandle());
            pool.Prune();
            break;
        }
        case kRecalculate: {
            KVObject(pool.Pick(in)).ResetObject();
            // On an even byte the recalculation stays queued. It then runs at a later odd-byte
            // kRecalculate or at the final drain after the loop.
            if (in.Byte() & 1) KorvaneSim::GetPluginObjects().DrainRecalculations();
            pool.Prune();
            break;
        }
        case kRoleGroup: {
            KVParametricObj object(pool.Pick(in));
            const QNObjectHandle group = pool.Pick(in);
            if (in.Byte() & 1) object.SetPathGroup(group);
            else object.SetProfileGroup(group);
            // These read back whatever groups the object now holds, which may be new ones, and add
            // them. Null results are skipped.
            pool.Add(object.GetPathGroup());
            pool.Add(object.GetProfileGroup());
            pool.Prune();
            break;
        }
        case kAuxData: {
            // The tag is 0 to 2 and the third argument is 60 to 315.
            const uint32_t tag = in.Byte() % 3;
            pool.Add(gSDK->NewAuxRecord(pool.Pick(in), tag, 60 + in.Byte()));
            break;
        }
        case kRemoveAuxData: {
            const QNObjectHandle record = pool.Pick(in);
            // The owner is asked of the record itself, so a picked handle that is not an auxiliary
            // data record still gets an owner, or null.
            gSDK->RemoveAuxRecord(record, KVObject(record).GetOwnerObject());
            pool.Prune();
            // Misuses the document noted in this step are taken and discarded, so they do not
            // carry into later steps.
            KorvaneSim::GetDocument().TakeAuxMisuses();
            break;
        }
        case kSymbolInstance: pool.Add(KVSymbolObj(pool.Pick(in), KVPoint2D(in.Number(), in.Number()), in.Number()).GetHandle()); break;
        case kBounds: {
            const KVFC::Math::KVRectangle2D bounds = KVObject(pool.Pick(in)).GetObjectBounds();
            (void)bounds;
            KVLayerObj(pool.Pick(in)).GetLayerBounds();
            break;
        }
        case kFindRecord: {
            const QNObjectHandle owner = pool.Pick(in);
            const TXString name(Name(in).c_str());
            pool.Add(KVObject(owner).FindRecord(name, pool.Pick(in)));
            // Two different lookups by the same name are tried, and any record either one finds
            // joins the pool.
            pool.Add(KVRecordObj::FindRecordByName(owner, name));
            pool.Add(KVObject(owner).FindAuxObject(48, nullptr));
            break;
        }
        case kInsertInto: KVObject(pool.Pick(in)).InsertInto(pool.Pick(in)); break;
        case kDeleteAux: {
            const QNObjectHandle object = pool.Pick(in);
            KVObject(KVObject(object).GetOwnerObject()).DeleteAuxObject(object);
            pool.Prune();
            break;
        }
        case kParameters: {
            KVParametricObj object(pool.Pick(in));
            object.SetParamString(TXString("Label"), Text(in));
            object.SetParamReal(TXString("Width"), in.Number());
            // Visibility indices run from 0 to 2 while the definition has two parameters.
            object.SetParamVisible(static_cast<int16_t>(in.Byte() % 3), false);
            object.GetParamValue(int16_t{0});
            break;
        }
        case kMesh: {
            KVMeshCreator mesh;
            // This makes 3 to 5 vertices, but face indices run from 0 to 5. With three vertices an
            // index of 4 or 5 names no vertex, and indices may also repeat.
            const int vertices = 3 + in.Byte() % 3;
            for (int i = 0; i < vertices; ++i)
                mesh.AddVertex(KVPoint3D(in.Number(), in.Number(), in.Number()), KVPoint2D(0, 0), KVPoint3D(0, 0, 1));
            mesh.AddFace(in.Byte() % 6, in.Byte() % 6, in.Byte() % 6, 3);
            mesh.CreateMesh();
            for (QNObjectHandle made : mesh.GetCreatedMeshes()) pool.Add(made);
            break;
        }
        case kScaleOrMirror: {
            KVFC::Math::KVTransformMatrix matrix;
            // Number gives a double, so each scale runs from -128/16 = -8 to 127/16 = 7.9375. Zero
            // collapses an axis and a negative value mirrors it.
            const double sx = in.Number() / 16, sy = in.Number() / 16;
            matrix.SetXAxis(sx, 0, 0);
            matrix.SetYAxis(0, sy, 0);
            matrix.SetOffset(in.Number(), in.Number(), 0);
            KVObject(pool.Pick(in)).TransformGeometry(matrix, true, true);
            break;
        }
        // This looks up one of the sixteen names; no match gives null, which the pool skips.
        case kNamedObject: pool.Add(KVObject::GetNamedObject(TXString(Name(in).c_str()))); break;
        case kLine: pool.Add(KVLine2DObj(in.Number(), in.Number(), in.Number(), in.Number()).GetHandle()); break;
        case kOperationCount: break;
    }
}

// This runs at exit. It prints every operation whose counter is still zero and aborts if there was
// any.
void ReportUnreached() {
    bool missing = false;
    for (int op = 0; op < kOperationCount; ++op)
        if (gReached[op] == 0) {
            std::fprintf(stderr, "operation %d was never reached\n", op);
            missing = true;
        }
    if (missing) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // This runs once per process, on the first input.
    static const bool once = [] {
        const char* every = std::getenv("QB_FUZZ_EVERY_OPERATION");
        gEveryOperationWanted = every && every[0] == '1';
        if (gEveryOperationWanted) std::atexit(&ReportUnreached);
        return true;
    }();
    (void)once;
    // Attaching and registering after each reset makes FuzzObject placeable in this input's
    // operations.
    KorvaneSim::SimHost& host = ResetFuzzHost();
    host.RegisterModule(host.AttachModule(&FuzzEntry, "(fuzz)"));
    ConnectModuleGlobals(host.Callback(), host.SDK());
    Reader in(data, size);
    Pool pool;
    // The active layer seeds the pool, so the first picks have a container to work with.
    pool.Add(KorvaneSim::GetDocument().ActiveLayer());
    // Each step consumes at least its operation byte, so the loop ends.
    while (in.More()) {
        Step(in, pool);
        // Checking after every step makes the operation that broke the tree the last one the input
        // ran.
        const std::string error = KorvaneSim::GetDocument().CheckTree();
        if (!error.empty()) {
            std::fprintf(stderr, "document tree broken: %s\n", error.c_str());
            std::abort();
        }
    }
    // Draining runs recalculations still queued, including those kRecalculate left on even bytes,
    // and the tree is checked once more.
    KorvaneSim::GetPluginObjects().DrainRecalculations();
    if (const std::string error = KorvaneSim::GetDocument().CheckTree(); !error.empty()) {
        std::fprintf(stderr, "document tree broken: %s\n", error.c_str());
        std::abort();
    }
    CheckFuzzHost();
    // Definitions are released and the current callback cleared before the next input resets the
    // host.
    host.ReleaseDefinitions();
    SetCurrentHostCallback(nullptr);
    return 0;
}
