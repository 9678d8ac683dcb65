#include "pos/blocox/blocox_componente.h"

#include "fiscal/xml/dfe_excecao.h"

namespace zx::pos::blocox {

TZxBlocoX::TZxBlocoX() {
    Inicializa();
}

TZxBlocoX::~TZxBlocoX() = default;

std::unique_ptr<fiscal::TConfiguracoes> TZxBlocoX::CriaConfiguracoes() {
    return std::make_unique<TConfiguracoesBlocoX>(this);
}

TZxBlocoX_WebServices& TZxBlocoX::WebServices() {
    if (!webServices_) {
        if (!cria_webservices_blocox)
            throw EZxBlocoXException("Serviços Web do Bloco X não instalados");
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
    static const bool configurado = [] {
        componente.Configuracoes().VersaoER = erv0205;
        componente.Configuracoes().WebServices().DefineUF("SC");
        componente.Configuracoes().WebServices().Ambiente = fiscal::taProducao;
        return true;
    }();
    (void)configurado;
    return componente;
}

}  // namespace zx::pos::blocox
