#pragma once
// The statements of the server-side objects, one function per area. Internal to this library.

#include <QString>

#include <vector>

namespace zx::logica {

struct Objeto {
    QString nome;
    bool trigger = true;
    int posicao_lista = 0;  // 0: in neither recreation list
    QString texto;
};

std::vector<Objeto> objetos_estoque();
std::vector<Objeto> objetos_compras();
std::vector<Objeto> objetos_vendas();
std::vector<Objeto> objetos_cadastros();
std::vector<Objeto> objetos_historico_pessoa();
std::vector<Objeto> objetos_historico_produto();

// A statement's text, written in UTF-8 in the source.
inline QString u(const char* texto) {
    return QString::fromUtf8(texto);
}

// The row hash that every stock write of a product refreshes.
inline const char* const kHashProduto =
    "HASH_MD5 = UDF_GERA_CRIPTOGRAFIA(CAST(EMPRESA || CADASTRO AS VARCHAR(32)))";

}  // namespace zx::logica
