// Bytes drive the document wrappers over the simulated document: each byte picks an operation,
// the following bytes its objects and values. After every operation the host checks its tree:
// one list per object, owners consistent, no tombstone reachable, the name index in step.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzBytes.h"
#include "SimDocument.h"
#include "SimHost.h"
#include "foundation/math/KVPolygon2D.h"
#include "foundation/objects/KVArcObj.h"
#include "foundation/objects/KVClass.h"
#include "foundation/objects/KVGroupObj.h"
#include "foundation/objects/KVLayerObj.h"
#include "foundation/objects/KVLocus2DObj.h"
#include "foundation/objects/KVPolygon2DObj.h"
#include "foundation/objects/KVPolygon3DObj.h"
#include "foundation/objects/KVSymbolObj.h"
#include "foundation/objects/KVTextBlockObj.h"
#include "korvane/ISDK.h"
#include "sdk/HXObjectOperations.h"
#include "sdk/KCOM.h"

using namespace KVFC::KVObjects;
using KVFC::Math::KVPoint2D;
using KVFC::Math::KVPoint3D;

namespace {

using Reader = FuzzBytes;

// Live handles only: a handle leaves the pool when its object is deleted.
struct Pool {
    std::vector<QNObjectHandle> handles;
    QNObjectHandle Pick(Reader& in) {
        if (handles.empty()) return nullptr;
        return handles[in.Byte() % handles.size()];
    }
    void Add(QNObjectHandle h) {
        if (h) handles.push_back(h);
    }
    // Drops what the document no longer has (deleted with a container, or converted).
    void Prune() {
        std::vector<QNObjectHandle> live;
        for (QNObjectHandle h : handles)
            if (h && !KorvaneSim::GetDocument().IsTombstone(h)) live.push_back(h);
        handles.swap(live);
    }
};

std::string Name(Reader& in) { return "n" + std::to_string(in.Byte() % 16); }

void Step(Reader& in, Pool& pool) {
    const uint8_t op = in.Byte() % 20;
    switch (op) {
        case 0: pool.Add(KVLocus2DObj(KVPoint2D(in.Number(), in.Number())).GetHandle()); break;
        case 1: pool.Add(KVGroupObj().GetHandle()); break;
        case 2: {
            KVFC::Math::KVPolygon2D polygon;
            const int n = in.Byte() % 5;
            for (int i = 0; i < n; ++i) polygon.AddVertex(KVPoint2D(in.Number(), in.Number()));
            pool.Add(KVPolygon2DObj(polygon).GetHandle());
            break;
        }
        case 3: pool.Add(KVTextBlockObj(TXString(Name(in).c_str()), KVPoint2D(in.Number(), 0)).GetHandle()); break;
        case 4: pool.Add(KVArcObj(KVPoint2D(in.Number(), in.Number()), in.Number()).GetHandle()); break;
        case 5: {
            KVPolygon3DObj polygon;
            polygon.AddVertex(in.Number(), in.Number(), in.Number(), true);
            pool.Add(polygon.GetHandle());
            break;
        }
        case 6: pool.Add(KVSymbolDefObj(TXString(Name(in).c_str())).GetHandle()); break;
        case 7: pool.Add(KVSymbolObj(TXString(Name(in).c_str()), KVPoint2D(0, 0), in.Number()).GetHandle()); break;
        case 8: pool.Add(KVLayerObj(TXString(Name(in).c_str())).GetHandle()); break;
        case 9: {
            const QNObjectHandle object = pool.Pick(in), container = pool.Pick(in);
            KVGroupObj(container).AddObject(object);
            break;
        }
        case 10: {
            const QNObjectHandle object = pool.Pick(in), owner = pool.Pick(in);
            KVObject(owner).AttachAuxObject(object);
            break;
        }
        case 11: {
            KVObject object(pool.Pick(in));
            object.DeleteObject(true);
            pool.Prune();
            break;
        }
        case 12: pool.Add(HX_DuplicateObject(gCurrentHostCallback, pool.Pick(in))); break;
        case 13: KVObject(pool.Pick(in)).MoveObject(in.Number(), in.Number()); break;
        case 14: {
            KVObject object(pool.Pick(in));
            object.RotateObject(KVPoint2D(in.Number(), in.Number()), in.Number());
            break;
        }
        case 15: {
            KVFC::Math::KVTransformMatrix matrix;
            matrix.RotateAboutZ(in.Number());
            matrix.Translate(in.Number(), in.Number(), in.Number());
            KVObject(pool.Pick(in)).TransformGeometry(matrix, in.Byte() & 1, in.Byte() & 1);
            break;
        }
        case 16: KVObject(pool.Pick(in)).SetObjectName(TXString(Name(in).c_str())); break;
        case 17: KVObject(pool.Pick(in)).SetObjectClass(KVClass(TXString(Name(in).c_str()))); break;
        case 18: KVObjectAttr(pool.Pick(in)).SetFillSolid(); break;
        default: {
            KVGroupObj group(pool.Pick(in));
            for (KVObjectIterator it = group.GetMemberIterator(); *it; it.NextSelected()) KVObject(*it).SetSelected(true);
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KorvaneSim::SimHost& host = KorvaneSim::SimHost::Get();
    host.Reset();
    ConnectModuleGlobals(host.Callback(), host.SDK());
    Reader in(data, size);
    Pool pool;
    pool.Add(KorvaneSim::GetDocument().ActiveLayer());
    while (in.More()) {
        Step(in, pool);
        const std::string error = KorvaneSim::GetDocument().CheckTree();
        if (!error.empty()) {
            std::fprintf(stderr, "document tree broken: %s\n", error.c_str());
            std::abort();
        }
    }
    SetCurrentHostCallback(nullptr);
    return 0;
}
