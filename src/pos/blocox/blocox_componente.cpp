/*
 * Holds the component that ties the documents to configuration, signing and web services, plus the
 * one shared instance with its preset settings. Web services come from an installable factory, so
 * this code needs no knowledge of their class. The factory must be installed before the first
 * request for them.
 */
#include "pos/blocox/blocox_componente.h"

#include "fiscal/xml/dfe_excecao.h"

namespace zx::pos::blocox {

TZxBlocoX::TZxBlocoX() {
    Inicializa();
}

TZxBlocoX::~TZxBlocoX() = default;

std::unique_ptr<fiscal::TConfiguracoes> TZxBlocoX::CriaConfiguracoes() {
    // Configuracoes() downcasts with static_cast and no check, so this must go on returning a
    // TConfiguracoesBlocoX or a class derived from it.
    return std::make_unique<TConfiguracoesBlocoX>(this);
}

TZxBlocoX_WebServices& TZxBlocoX::WebServices() {
    if (!webServices_) {
        if (!cria_webservices_blocox)
            throw EZxBlocoXException("Serviços Web do Bloco X não instalados");
        // Made once and then kept; a factory installed later does not replace it.
        webServices_ = cria_webservices_blocox(*this);
    }
    return *webServices_;
}

std::string TZxBlocoX::AssinaMensagem(const std::string& xml, const std::string& raiz) {
    // The message has no identifier: the reference covers the whole document.
    return ProvedorSSL().Assinar(xml, raiz, "Mensagem");
}

TZxBlocoX& ZxBlocoX() {
    static TZxBlocoX componente;
    // A static initialiser runs once, so settings changed by a caller survive later calls.
    static const bool configurado = [] {
        TConfiguracoesBlocoX& c = componente.Configuracoes();
        c.VersaoER = erv0205;
        fiscal::TGeralConf& g = c.Geral();
        g.DefineSSLLib(fiscal::libCapicom);
        g.DefineSSLCryptLib(fiscal::cryCapicom);
        g.DefineSSLHttpLib(fiscal::httpWinINet);
        g.DefineSSLXmlSignLib(fiscal::xsMsXmlCapicom);
        g.DefineFormatoAlerta(fiscal::kFormatoAlertaPadrao);
        g.ValidarDigest = false;
        // The authority answers slowly: the delivered waits, retries and transport limit.
        fiscal::TWebServicesConf& ws = c.WebServices();
        ws.DefineUF("SC");
        ws.Ambiente = fiscal::taProducao;
        ws.AguardarConsultaRet = 30000;
        ws.DefineTentativas(50);
        ws.DefineIntervaloTentativas(5000);
        ws.DefineTimeOut(30000);
        ws.QuebradeLinha = "|";
        return true;
    }();
    (void)configurado;
    return componente;
}

}  // namespace zx::pos::blocox
