#include "pos/blocox/blocox_consulta.h"

#include <utility>

#include "pos/blocox/blocox_componente.h"

namespace zx::pos::blocox {

TZxBlocoX_Requisicao::TZxBlocoX_Requisicao(TZxBlocoX& owner, std::string raiz)
    : TZxBlocoX_BaseFile(owner), raiz_(std::move(raiz)) {
    RemoverDeclaracao = true;
}

void TZxBlocoX_Requisicao::GerarXML(bool Assinar) {
    IniciaDocumento(raiz_);
    GravaCampos();
    ConcluiDocumento(raiz_, Assinar);
    // The services take the signed message inside their own envelope, without a declaration.
    if (RemoverDeclaracao && !XMLAssinado.empty()) {
        size_t inicio = XMLAssinado.find("<?");
        if (inicio != std::string::npos) {
            size_t fim = XMLAssinado.find("?>", inicio + 2);
            if (fim != std::string::npos)
                XMLAssinado.erase(inicio, fim + 2 - inicio);
        }
    }
}

void TZxBlocoX_Requisicao::SaveToFileName(const std::string& NomeArquivo, bool Assinar) {
    GerarXML(Assinar);
    GravaNoArquivo(NomeArquivo);
}

TZxBlocoX_ConsultarProcessamentoArquivo::TZxBlocoX_ConsultarProcessamentoArquivo(TZxBlocoX& owner)
    : TZxBlocoX_Requisicao(owner, "Manutencao") {}

void TZxBlocoX_ConsultarProcessamentoArquivo::GravaCampos() {
    GravaTexto("Recibo", Recibo, 1, 36);
}

TZxBlocoX_ConsultarHistoricoArquivo::TZxBlocoX_ConsultarHistoricoArquivo(TZxBlocoX& owner)
    : TZxBlocoX_Requisicao(owner, "ConsultarHistoricoArquivo") {}

void TZxBlocoX_ConsultarHistoricoArquivo::GravaCampos() {
    GravaTexto("Recibo", Recibo, 1, 36);
}

TZxBlocoX_ListarArquivos::TZxBlocoX_ListarArquivos(TZxBlocoX& owner)
    : TZxBlocoX_Requisicao(owner, "ListarArquivos") {}

void TZxBlocoX_ListarArquivos::GravaCampos() {
    GravaTexto("IE", IE, 1, 9);
}

TZxBlocoX_DownloadArquivo::TZxBlocoX_DownloadArquivo(TZxBlocoX& owner)
    : TZxBlocoX_Requisicao(owner, "DownloadArquivo") {}

void TZxBlocoX_DownloadArquivo::GravaCampos() {
    GravaTexto("Recibo", Recibo, 1, 36);
}

TZxBlocoX_CancelarArquivo::TZxBlocoX_CancelarArquivo(TZxBlocoX& owner)
    : TZxBlocoX_Requisicao(owner, "Manutencao") {}

void TZxBlocoX_CancelarArquivo::GravaCampos() {
    GravaTexto("Recibo", Recibo, 1, 36);
    GravaTexto("Motivo", Motivo, 1, 1000);
}

TZxBlocoX_ReprocessarArquivo::TZxBlocoX_ReprocessarArquivo(TZxBlocoX& owner)
    : TZxBlocoX_Requisicao(owner, "Manutencao") {}

void TZxBlocoX_ReprocessarArquivo::GravaCampos() {
    GravaTexto("Recibo", Recibo, 1, 36);
    GravaTexto("Motivo", Motivo, 1, 1000);
}

TZxBlocoX_ConsultarPendenciasContribuinte::TZxBlocoX_ConsultarPendenciasContribuinte(
    TZxBlocoX& owner)
    : TZxBlocoX_Requisicao(owner, "ConsultarPendenciasContribuinte") {}

void TZxBlocoX_ConsultarPendenciasContribuinte::GravaCampos() {
    GravaTexto("IE", IE, 1, 9);
}

TZxBlocoX_ConsultarPendenciasDesenvolvedorPafEcf::TZxBlocoX_ConsultarPendenciasDesenvolvedorPafEcf(
    TZxBlocoX& owner)
    : TZxBlocoX_Requisicao(owner, "ConsultarPendenciasDesenvolvedorPafEcf") {}

void TZxBlocoX_ConsultarPendenciasDesenvolvedorPafEcf::GravaCampos() {
    GravaTexto("CNPJ", CNPJ, 1, 14);
}

}  // namespace zx::pos::blocox
