#pragma once

#include <string>
#include <vector>

namespace zx::crypto::teste {

// Folder holding the certificates that gera_certificados.sh makes, generated once per test
// program in a temporary folder: ca.pem, empresa.pfx, empresa_legado.pfx, outra.pfx,
// vencido.pfx, corrompido.pfx; every PFX has the password kSenha.
const std::string& PastaCertificados();
inline constexpr const char* kSenha = "senha123";

// Runs a program and gives its exit code, with its standard error in `saida`.
int Executa(const std::string& programa, const std::vector<std::string>& argumentos,
            std::string& saida);

// xmlsec1 --verify of an XML text with the test CA trusted and the Id attribute of `elemento`
// registered; true when the signature verifies.
bool Xmlsec1Verifica(const std::string& xml, const std::string& elemento, std::string& saida);

}  // namespace zx::crypto::teste
