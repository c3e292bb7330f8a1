"""What the packaging checks read of a Windows executable (PE32+): its
DLL characteristics, and from its resources the version strings, the icon
sizes and the manifest. Standard library only."""
import struct

TERMINAL_SERVER_AWARE = 0x8000
RT_ICON_GROUP, RT_VERSION, RT_MANIFEST = 14, 16, 24


class PeFile:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = data = f.read()
        pe, = struct.unpack_from("<I", data, 0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError(f"{path} is not a PE file")
        sections, self.time_date_stamp, optional_size = struct.unpack_from("<HI8xH", data, pe + 6)
        optional = pe + 24
        magic, = struct.unpack_from("<H", data, optional)
        if magic != 0x20B:
            raise ValueError(f"{path} is not a 64-bit (PE32+) executable")
        self.dll_characteristics, = struct.unpack_from("<H", data, optional + 70)
        directories = optional + 112
        self.resource_rva, _ = struct.unpack_from("<II", data, directories + 2 * 8)
        self.sections = []
        for i in range(sections):
            at = optional + optional_size + 40 * i
            size, rva, raw_size, raw = struct.unpack_from("<IIII", data, at + 8)
            self.sections.append((rva, max(size, raw_size), raw))

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError(f"RVA {rva:#x} outside every section")

    def resources(self, kind):
        """The data of every resource of `kind` (a numeric type), any name
        and language."""
        if not self.resource_rva:
            return []
        base = self.offset(self.resource_rva)
        found = []

        def entries(at):
            named, numbered = struct.unpack_from("<HH", self.data, base + at + 12)
            for i in range(named + numbered):
                yield struct.unpack_from("<II", self.data, base + at + 16 + 8 * i)

        def leaves(at):
            for _, target in entries(at):
                if target & 0x80000000:
                    yield from leaves(target & 0x7FFFFFFF)
                else:
                    rva, size = struct.unpack_from("<II", self.data, base + target)
                    yield self.data[self.offset(rva):self.offset(rva) + size]

        for ident, target in entries(0):
            if ident == kind and target & 0x80000000:
                found += list(leaves(target & 0x7FFFFFFF))
        return found

    def version_strings(self):
        """The StringFileInfo values of the version resource: {key: value}."""
        strings = {}
        for block in self.resources(RT_VERSION):
            self._walk_version(block, 0, len(block), strings)
        return strings

    def _walk_version(self, block, at, end, strings):
        while at + 6 <= end:
            length, value_length, kind = struct.unpack_from("<HHH", block, at)
            if length == 0:
                return
            key_end = at + 6
            while block[key_end:key_end + 2] != b"\0\0":
                key_end += 2
            key = block[at + 6:key_end].decode("utf-16-le")
            value_at = (key_end + 2 + 3) & ~3
            if kind == 1 and value_length and key not in ("VS_VERSION_INFO", "StringFileInfo"):
                text = block[value_at:value_at + 2 * value_length].decode("utf-16-le")
                if len(key) != 8 or not all(c in "0123456789abcdefABCDEF" for c in key):
                    strings[key] = text.rstrip("\0")
            children = value_at + (value_length * (2 if kind == 1 else 1))
            children = (children + 3) & ~3
            if key in ("VS_VERSION_INFO", "StringFileInfo") or (
                    len(key) == 8 and all(c in "0123456789abcdefABCDEF" for c in key)):
                self._walk_version(block, children, at + length, strings)
            at = (at + length + 3) & ~3

    def icon_sizes(self):
        """The pixel sizes of the first icon group (0 in its directory is 256)."""
        groups = self.resources(RT_ICON_GROUP)
        if not groups:
            return []
        count, = struct.unpack_from("<H", groups[0], 4)
        return sorted((groups[0][6 + 14 * i] or 256) for i in range(count))

    def manifest(self):
        found = self.resources(RT_MANIFEST)
        return found[0].decode("utf-8", errors="replace") if found else ""
