#!/usr/bin/env python3
"""candidate-bytes.py BINARY: the 69 table entries of a linked tiltyard
program, one line each, in table order:

    symbol  remainder  size  hash  masked-hash

remainder is the entry address modulo 16 (one hexadecimal digit), size the
symbol size nm -S gives, hash the first 16 hexadecimal digits of the SHA-256
of the entry's bytes as they stand in the file. A relative call's
displacement changes whenever code between the call and its target moves, so
where an entry holds rel32 calls (E8), masked-hash is the hash of its bytes
with those four displacement bytes zeroed; "-" where it holds none. Two
builds whose lines are equal carry the same candidate code at the same
placements.

The order and the symbol names come from candidates/candidate_list.h beside
this script: the baseline CompareStr, then each algorithm's copies a to d.
"""

import hashlib
import os
import re
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CANDIDATE_LIST = os.path.join(HERE, "..", "candidates", "candidate_list.h")


class Failure(Exception):
    pass


def table_symbols(list_path):
    """The entries' symbols in table order."""
    try:
        with open(list_path, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        raise Failure(f"cannot read {list_path}: {e.strerror}")
    # X(algorithm, joint, "remainders") lines of CANDIDATE_ALGORITHMS; the
    # joint is "_" or nothing.
    rows = re.findall(r'^\s*X\((\w+),\s*(_?)\s*,\s*"([0-9A-F]{4})"\)', text, re.M)
    if not rows:
        raise Failure(f"no algorithms listed in {list_path}")
    symbols = ["CompareStr"]
    for algorithm, joint, _ in rows:
        symbols += [f"CompareStr_{algorithm}{joint}{copy}" for copy in "abcd"]
    return symbols


def sized_symbols(binary):
    """name -> (address, size) of the binary's sized text symbols."""
    try:
        out = subprocess.run(["nm", "-S", "--defined-only", binary], check=True,
                             capture_output=True, text=True).stdout
    except FileNotFoundError:
        raise Failure("nm not found")
    except subprocess.CalledProcessError as e:
        raise Failure(f"nm failed on {binary}: {e.stderr.strip()}")
    symbols = {}
    for line in out.splitlines():
        fields = line.split()
        if len(fields) == 4 and fields[2] in "Tt":
            symbols[fields[3]] = (int(fields[0], 16), int(fields[1], 16))
    return symbols


def load_segments(data):
    """(virtual address, file offset, file size) of each PT_LOAD segment of
    a 32-bit little-endian ELF file."""
    if data[:4] != b"\x7fELF" or data[4] != 1 or data[5] != 1:
        raise Failure("not a 32-bit little-endian ELF file")
    phoff, = struct.unpack_from("<I", data, 28)
    phentsize, phnum = struct.unpack_from("<HH", data, 42)
    segments = []
    for i in range(phnum):
        p_type, p_offset, p_vaddr, _, p_filesz = struct.unpack_from("<IIIII", data, phoff + i * phentsize)
        if p_type == 1:
            segments.append((p_vaddr, p_offset, p_filesz))
    return segments


def file_bytes(data, segments, address, size):
    for vaddr, offset, filesz in segments:
        if vaddr <= address and address + size <= vaddr + filesz:
            start = offset + address - vaddr
            return data[start:start + size]
    raise Failure(f"address {address:#x} is not in a loaded part of the file")


def rel32_call_offsets(binary, address, size):
    """Offsets within the entry of the opcode byte of each E8 call, as the
    disassembler decodes the entry (a byte E8 inside another instruction is
    not a call)."""
    try:
        out = subprocess.run(["objdump", "-d", "-w",
                              f"--start-address={address:#x}", f"--stop-address={address + size:#x}",
                              binary], check=True, capture_output=True, text=True).stdout
    except FileNotFoundError:
        raise Failure("objdump not found")
    except subprocess.CalledProcessError as e:
        raise Failure(f"objdump failed on {binary}: {e.stderr.strip()}")
    offsets = []
    # "  80aa2a0:\te8 12 34 56 78       \tcall   ..."
    for match in re.finditer(r"^\s*([0-9a-f]+):\s+e8(?: [0-9a-f]{2}){4}\s", out, re.M):
        offsets.append(int(match.group(1), 16) - address)
    return offsets


def short_hash(data):
    return hashlib.sha256(data).hexdigest()[:16]


def describe(binary):
    symbols = sized_symbols(binary)
    with open(binary, "rb") as f:
        data = f.read()
    segments = load_segments(data)
    lines = []
    for name in table_symbols(CANDIDATE_LIST):
        if name not in symbols:
            raise Failure(f"{binary} has no sized symbol {name}")
        address, size = symbols[name]
        code = file_bytes(data, segments, address, size)
        calls = rel32_call_offsets(binary, address, size)
        masked = "-"
        if calls:
            blanked = bytearray(code)
            for k in calls:
                blanked[k + 1:k + 5] = b"\0\0\0\0"
            masked = short_hash(bytes(blanked))
        lines.append(f"{name:<28} {address % 16:X} {size:5d} {short_hash(code)} {masked}")
    return lines


def main(argv):
    if len(argv) != 2:
        print("usage: candidate-bytes.py BINARY", file=sys.stderr)
        return 2
    try:
        print("\n".join(describe(argv[1])))
    except (Failure, OSError) as e:
        print(f"candidate-bytes: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
