"""Cities of Debian's libgeonames packages (GeoNames data, CC BY 4.0).

libgeonames0 carries the world's cities of 15 000 people and more, each with its
GeoNames id, English name, country, time-zone name, population and coordinates;
libgeonames-common carries their translations, keyed by the GeoNames id.
"""
import ctypes
import gettext

MO_PATH = "/usr/share/locale/ru/LC_MESSAGES/geonames.mo"


def read_cities():
    """[dict(id, name, cc, tz, population, lat, lon, ru)] of every city of the library."""
    lib = ctypes.CDLL("libgeonames.so.0")
    glib = ctypes.CDLL("libglib-2.0.so.0")
    lib.geonames_get_n_cities.restype = ctypes.c_int
    lib.geonames_get_city.restype = ctypes.c_void_p
    lib.geonames_get_city.argtypes = [ctypes.c_int]
    lib.geonames_city_free.argtypes = [ctypes.c_void_p]
    glib.g_variant_get_child_value.restype = ctypes.c_void_p
    glib.g_variant_get_child_value.argtypes = [ctypes.c_void_p, ctypes.c_size_t]
    glib.g_variant_get_string.restype = ctypes.c_char_p
    glib.g_variant_get_string.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    glib.g_variant_get_uint32.restype = ctypes.c_uint32
    glib.g_variant_get_uint32.argtypes = [ctypes.c_void_p]
    glib.g_variant_get_double.restype = ctypes.c_double
    glib.g_variant_get_double.argtypes = [ctypes.c_void_p]
    glib.g_variant_unref.argtypes = [ctypes.c_void_p]

    with open(MO_PATH, "rb") as f:
        russian = gettext.GNUTranslations(f)._catalog

    cities = []
    for i in range(lib.geonames_get_n_cities()):
        city = lib.geonames_get_city(i)
        # (id, name, admin code, state, country code, country, zone, population, lat, lon)
        fields = []
        for k in range(10):
            child = glib.g_variant_get_child_value(city, k)
            if k < 7:
                fields.append(glib.g_variant_get_string(child, None).decode("utf-8"))
            elif k == 7:
                fields.append(glib.g_variant_get_uint32(child))
            else:
                fields.append(glib.g_variant_get_double(child))
            glib.g_variant_unref(child)
        lib.geonames_city_free(city)
        cities.append({
            "id": fields[0], "name": fields[1], "cc": fields[4], "tz": fields[6],
            "population": fields[7], "lat": fields[8], "lon": fields[9],
            "ru": russian.get(fields[0]),
        })
    return cities
