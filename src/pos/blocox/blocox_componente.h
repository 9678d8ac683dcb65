#pragma once
// The Bloco X component: the identification of the taxpayer, the PAF-ECF program and the fiscal
// printer, the two report documents, the eight request messages and the web-service operations,
// on the fiscal-document component base (configuration, certificate, signing, transport, log).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "fiscal/dfe/dfe_componente.h"
#include "fiscal/dfe/dfe_configuracoes.h"
#include "pos/blocox/blocox_arquivos.h"
#include "pos/blocox/blocox_comum.h"
#include "pos/blocox/blocox_consulta.h"

namespace zx::pos::blocox {

// Which elements the document lines carry.
enum TVersaoER : uint8_t { erv0204 = 0, erv0205 = 1 };

class TConfiguracoesBlocoX : public fiscal::TConfiguracoes {
public:
    using fiscal::TConfiguracoes::TConfiguracoes;
    TVersaoER VersaoER = erv0204;
};

// The twelve web-service operations (their own unit).
class TZxBlocoX_WebServices;

class TZxBlocoX : public fiscal::TZxDFe {
public:
    TZxBlocoX();
    ~TZxBlocoX() override;

    TConfiguracoesBlocoX& Configuracoes() const {
        return static_cast<TConfiguracoesBlocoX&>(fiscal::TZxDFe::Configuracoes());
    }

    TZxBlocoX_Estabelecimento Estabelecimento;
    TZxBlocoX_PafECF PafECF;
    TZxBlocoX_ECF ECF;

    TZxBlocoX_Estoque Estoque{*this};
    TZxBlocoX_ReducaoZ ReducaoZ{*this};

    TZxBlocoX_ConsultarProcessamentoArquivo ConsultarProcessamentoArquivo{*this};
    TZxBlocoX_ReprocessarArquivo ReprocessarArquivo{*this};
    TZxBlocoX_ConsultarHistoricoArquivo ConsultarHistoricoArquivo{*this};
    TZxBlocoX_ListarArquivos ListarArquivos{*this};
    TZxBlocoX_DownloadArquivo DownloadArquivo{*this};
    TZxBlocoX_CancelarArquivo CancelarArquivo{*this};
    TZxBlocoX_ConsultarPendenciasContribuinte ConsultarPendenciasContribuinte{*this};
    TZxBlocoX_ConsultarPendenciasDesenvolvedorPafEcf ConsultarPendenciasDesenvolvedorPafEcf{*this};

    // The web-service operations, made at first use by cria_webservices_blocox; raises
    // EZxBlocoXException when the program installed no web-service unit.
    TZxBlocoX_WebServices& WebServices();

    // The provider's signature of `xml` (document element `raiz`, signed element Mensagem),
    // with the component's certificate settings; the declaration is carried over.
    std::string AssinaMensagem(const std::string& xml, const std::string& raiz);

protected:
    std::unique_ptr<fiscal::TConfiguracoes> CriaConfiguracoes() override;

private:
    std::shared_ptr<TZxBlocoX_WebServices> webServices_;
};

// Makes the web-service operations of a component; installed by the web-service unit at
// start-up (this unit may not name its classes).
inline std::function<std::shared_ptr<TZxBlocoX_WebServices>(TZxBlocoX&)> cria_webservices_blocox;

// The data module's component: version erv0205, state "SC", production environment.
TZxBlocoX& ZxBlocoX();

}  // namespace zx::pos::blocox
