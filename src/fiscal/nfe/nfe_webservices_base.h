#pragma once

#include "fiscal/dfe/dfe_webservice.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/nfe_componente.h"

namespace zx::fiscal {

class TNFeWebService : public TDFeWebService {
public:
    explicit TNFeWebService(TZxNFe& componente);
    TdfeStatusNFe Status = snOcioso;
    TdfeLayoutNFe Layout = lyStatusServico;
    TConfiguracoesNFe& ConfiguracoesNFe;
    TZxNFe& ComponenteNFe;

    void Limpa() override;

protected:
    void Inicializa() override;
    void DefinirURL() override;
    std::string GerarVersaoDadosSoap() override;
    void DefineParametrosIntegrador() override;
    // Only NFC-e calls go through the Integrador: an NF-e call is sent directly.
    void EnviaDados() override;
    // The service's own Integrador method with "versaoDados" as the layout version's text.
    void DefineMetodoIntegrador(const std::string& metodo);
    void Finaliza() override;
    // Finaliza without the idle status: the header element of the call back as it was.
    void RestauraCabecalho();
    // The folder for the files of this service; empty means PathSalvar.
    virtual std::string PastaArquivos() { return {}; }
    void SalvaEnvio() override;
    void SalvaResposta() override;
    std::string ElementoCabecalhoAnterior;
};

}  // namespace zx::fiscal
