// The invoice window's actions whose routines are written apart: the save's follow-up by kind
// and status, due dates, cancellation, the printouts, the coupon, the XML view, importing and
// duplicating. Until a routine is wired in here, its action tells the user it is not there
// and does nothing else.

#include "sales/umov_nota_fiscal_venda.h"

#include "common/arquivos_processos.h"
#include "common/mensagens.h"
#include "sales/acoes_nota_venda.h"
#include "sales/duplica_nota.h"
#include "sales/gerenciar_nfe.h"
#include "sales/devolucao_nota.h"
#include "sales/itens_importados_nota.h"

namespace zx {
namespace {

void indisponivel(const QString& acao) {
    mostra_mensagem(acao + QStringLiteral(" ainda não está disponível nesta versão do sistema."));
}

}  // namespace

AcoesNotaVenda Tfrmmov_nota_fiscal_venda::acoes_nota() {
    JanelaNotaVenda j;
    j.janela = this;
    j.modelo = tipo_.tipo_nota == QLatin1String("NFC")   ? QStringLiteral("NFCe")
               : tipo_.tipo_nota == QLatin1String("NFS") ? QStringLiteral("NFSe")
                                                         : QStringLiteral("NFe");
    j.foca = [this](const QString& controle) { focaCampo(controle); };
    j.rele = [this] { reLe(); };
    j.bloqueia = [this] { bloqueia_registro_nota_fiscal_venda(); };
    j.libera = [this] { registro().libera(); };
    j.libera_edicao = [this] { libera_edicao_campos(); };
    j.limpar = [this] { btnlimparClick(); };
    j.imprimir = [this] { btnimprimirClick(); };
    j.cupom = [this] {
        if (campo(QStringLiteral("btncupom"))->isEnabled()) {
            btncupomClick();
        }
    };
    return AcoesNotaVenda(nota(), std::move(j));
}

void Tfrmmov_nota_fiscal_venda::gravacao_concluida() {
    acoes_nota().apos_gravacao();
}

void Tfrmmov_nota_fiscal_venda::btnvencimentoClick() {
    acoes_nota().btnvencimentoClick();
}

void Tfrmmov_nota_fiscal_venda::btncancelarClick() {
    acoes_nota().btncancelarClick();
}

void Tfrmmov_nota_fiscal_venda::btncupomClick() {
    indisponivel(QStringLiteral("O Cupom Fiscal da Nota Fiscal"));
}

// The stored XML in the program's browser window, from a file of the user's own temporary
// folder named by the key's digits (an invoice without XML shows an empty file).
void Tfrmmov_nota_fiscal_venda::btnvisualizar_xmlClick() {
    db::ClientDataSet& c = nota().cdsnota_fiscal_venda;
    if (!(registro().numero() > 0)) {
        return;
    }
    QString arquivo;
    if (!grava_xml_visualizacao(c.fieldByName("IDENTIFICACAO_ARQUIVO_XML_NFE").asString(),
                                c.fieldByName("ARQUIVO_XML_NFE").asString(), registro().numero(), arquivo)) {
        mostra_mensagem(QStringLiteral("Impossível criar o arquivo ") + arquivo + QStringLiteral(". Verifique..."));
        return;
    }
    abre_navegador(arquivo);
}

void Tfrmmov_nota_fiscal_venda::btndevolverClick() {
    devolve_nota_fiscal_venda(*this);
}

void Tfrmmov_nota_fiscal_venda::lblimportarClick() {
    importa_produtos_nota(*this);
}

void Tfrmmov_nota_fiscal_venda::lblduplicarClick() {
    duplica_nota(*this);
}

void Tfrmmov_nota_fiscal_venda::imprime_nota_faturada() {
    acoes_nota().imprime_nota_faturada();
}

bool Tfrmmov_nota_fiscal_venda::imprime_danfe() {
    return acoes_nota().imprime_danfe();
}

void Tfrmmov_nota_fiscal_venda::visualiza_danfe() {
    acoes_nota().visualiza_danfe();
}

}  // namespace zx
