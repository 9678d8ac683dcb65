#pragma once
// The eight request messages of the Bloco X services: each a signed document whose signed text
// goes out without its XML declaration (XMLOriginal keeps it).

#include <string>

#include "pos/blocox/blocox_comum.h"

namespace zx::pos::blocox {

// A request: root element, then Mensagem holding its inputs as elements of the same name.
class TZxBlocoX_Requisicao : public TZxBlocoX_BaseFile {
public:
    TZxBlocoX_Requisicao(TZxBlocoX& owner, std::string raiz);

    const std::string& Raiz() const { return raiz_; }
    void GerarXML(bool Assinar) override;
    void SaveToFileName(const std::string& NomeArquivo, bool Assinar) override;

protected:
    // The inputs in element order.
    virtual void GravaCampos() = 0;

private:
    std::string raiz_;
};

class TZxBlocoX_ConsultarProcessamentoArquivo : public TZxBlocoX_Requisicao {
public:
    explicit TZxBlocoX_ConsultarProcessamentoArquivo(TZxBlocoX& owner);
    std::string Recibo;

protected:
    void GravaCampos() override;
};

class TZxBlocoX_ConsultarHistoricoArquivo : public TZxBlocoX_Requisicao {
public:
    explicit TZxBlocoX_ConsultarHistoricoArquivo(TZxBlocoX& owner);
    std::string Recibo;

protected:
    void GravaCampos() override;
};

class TZxBlocoX_ListarArquivos : public TZxBlocoX_Requisicao {
public:
    explicit TZxBlocoX_ListarArquivos(TZxBlocoX& owner);
    std::string IE;

protected:
    void GravaCampos() override;
};

class TZxBlocoX_DownloadArquivo : public TZxBlocoX_Requisicao {
public:
    explicit TZxBlocoX_DownloadArquivo(TZxBlocoX& owner);
    std::string Recibo;

protected:
    void GravaCampos() override;
};

class TZxBlocoX_CancelarArquivo : public TZxBlocoX_Requisicao {
public:
    explicit TZxBlocoX_CancelarArquivo(TZxBlocoX& owner);
    std::string Recibo;
    std::string Motivo;

protected:
    void GravaCampos() override;
};

class TZxBlocoX_ReprocessarArquivo : public TZxBlocoX_Requisicao {
public:
    explicit TZxBlocoX_ReprocessarArquivo(TZxBlocoX& owner);
    std::string Recibo;
    std::string Motivo;

protected:
    void GravaCampos() override;
};

class TZxBlocoX_ConsultarPendenciasContribuinte : public TZxBlocoX_Requisicao {
public:
    explicit TZxBlocoX_ConsultarPendenciasContribuinte(TZxBlocoX& owner);
    std::string IE;

protected:
    void GravaCampos() override;
};

class TZxBlocoX_ConsultarPendenciasDesenvolvedorPafEcf : public TZxBlocoX_Requisicao {
public:
    explicit TZxBlocoX_ConsultarPendenciasDesenvolvedorPafEcf(TZxBlocoX& owner);
    std::string CNPJ;

protected:
    void GravaCampos() override;
};

}  // namespace zx::pos::blocox
