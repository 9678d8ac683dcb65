#pragma once
// The two report documents: a fiscal printer's Z reduction and the shop's stock position.

#include <cstdint>
#include <string>

#include "pos/blocox/blocox_comum.h"

namespace zx::pos::blocox {

struct TZxBlocoX_Totalizador {
    std::string Nome;
    double Valor = 0;
    TZxBlocoX_Produtos Produtos;
    TZxBlocoX_Servicos Servicos;
};

using TZxBlocoX_Totalizadores = TListaBlocoX<TZxBlocoX_Totalizador>;

class TZxBlocoX_ReducaoZ : public TZxBlocoX_BaseFile {
public:
    using TZxBlocoX_BaseFile::TZxBlocoX_BaseFile;

    double VendaBrutaDiaria = 0;
    int CRO = 0;
    double GT = 0;
    int CRZ = 0;
    uint8_t TamanhoCOO = 0;  // 1: COO in nine digits; any other value: six
    int COO = 0;
    TDateTime DataReferencia;
    TDateTime DataHoraEmissao;
    TZxBlocoX_Totalizadores Totalizadores;

    void GerarXML(bool Assinar) override;
    void SaveToFileName(const std::string& NomeArquivo, bool Assinar) override;
};

class TZxBlocoX_Estoque : public TZxBlocoX_BaseFile {
public:
    using TZxBlocoX_BaseFile::TZxBlocoX_BaseFile;

    TDateTime DataReferencia;
    TZxBlocoX_Produtos Produtos;

    void GerarXML(bool Assinar) override;
    void SaveToFileName(const std::string& NomeArquivo, bool Assinar) override;
};

}  // namespace zx::pos::blocox
