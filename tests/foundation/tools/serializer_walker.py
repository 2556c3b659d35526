#!/usr/bin/env python3
"""Walks serializer blocks from the block table alone and checks every size and length.

A block: group id (2 bytes), block size (4 bytes, the whole block), value records (4-byte length
L, then L bytes; L = 0 ends them), then child blocks filling the rest of the block. Everything is
little-endian. Usage: serializer_walker.py [--skip N] [--dump] FILE...  (--skip: host bytes before
the block, as in an auxiliary record). Exit status 0 when every file holds one well-formed block
and nothing after it.
"""
import struct
import sys

MAX_LEVELS = 128


class Malformed(Exception):
    pass


def walk(data, offset, end, level, out):
    if level > MAX_LEVELS:
        raise Malformed("deeper than %d levels at %d" % (MAX_LEVELS, offset))
    if end - offset < 10:
        raise Malformed("block at %d shorter than its header and terminator" % offset)
    group_id, size = struct.unpack_from("<HI", data, offset)
    if size < 10 or offset + size > end:
        raise Malformed("block at %d claims %d bytes, %d available" % (offset, size, end - offset))
    block_end = offset + size
    pos = offset + 6
    values = []
    while True:
        if block_end - pos < 4:
            raise Malformed("value records of block at %d run past it" % offset)
        (length,) = struct.unpack_from("<I", data, pos)
        pos += 4
        if length == 0:
            break
        if pos + length > block_end:
            raise Malformed("value of %d bytes at %d runs past its block" % (length, pos))
        values.append(bytes(data[pos:pos + length]))
        pos += length
    out.append("  " * (level - 1) + "group %d: %d values %s" % (group_id, len(values), " ".join(v.hex() for v in values)))
    while pos < block_end:
        pos = walk(data, pos, block_end, level + 1, out)
    return block_end


def check(path, skip, dump):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < skip:
        raise Malformed("file shorter than the %d host bytes" % skip)
    out = []
    end = walk(data, skip, len(data), 1, out)
    if end != len(data):
        raise Malformed("%d bytes after the root block" % (len(data) - end))
    if dump:
        print("\n".join(out))


def main(argv):
    skip = 0
    dump = False
    files = []
    args = iter(argv)
    for arg in args:
        if arg == "--skip":
            skip = int(next(args))
        elif arg == "--dump":
            dump = True
        else:
            files.append(arg)
    if not files:
        print(__doc__)
        return 2
    status = 0
    for path in files:
        try:
            check(path, skip, dump)
        except (Malformed, struct.error, OSError) as error:
            print("%s: %s" % (path, error))
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
