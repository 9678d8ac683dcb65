#pragma once
// The ZIP packing of a Bloco X file for sending: one entry, its content Base64 text.

#include <string>

namespace zx::pos::blocox {

// A ZIP archive holding `xml` as the one entry `nomeEntrada` ("Enviar.xml"), as Base64 text;
// raises EZxBlocoXException with the packer's reason when it cannot be made.
std::string ZiparXML(const std::string& xml, const std::string& nomeEntrada);

}  // namespace zx::pos::blocox
