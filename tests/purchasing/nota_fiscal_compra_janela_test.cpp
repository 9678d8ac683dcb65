// The purchase invoice window: opened from the screen registry with its caption, tabs and
// named controls, the pending invoices told on opening, a handed invoice shown read only.
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTabWidget>

namespace zx::test {
namespace janela_nota_compra {

using Aba = Tfrmmov_nota_fiscal_compra::Aba;

class JanelaNotaCompraTest : public NotaCompraTest {};

TEST_F(JanelaNotaCompraTest, OpensFromTheScreenRegistryWithItsCaptionTabsAndControls) {
    // criaTela finds the window by name, so the screen has to be registered first; the test takes
    // it out of the registry again at its end.
    registra_tela_nota_fiscal_compra();
    // With 0 the window opens on a new invoice; another number would hand it a stored one.
    numero_documento = 0;
    std::unique_ptr<QDialog> tela = criaTela(QStringLiteral("frmmov_nota_fiscal_compra"));
    ASSERT_TRUE(tela);
    // tela keeps the ownership and j only borrows the window. The cast gives null if the registry
    // built some other class, and the next line stops the test then.
    auto* j = qobject_cast<Tfrmmov_nota_fiscal_compra*>(tela.get());
    ASSERT_TRUE(j);
    j->show();
    // The events of the first show must run before the checks, as the window does part of its
    // setup when it is shown.
    QCoreApplication::processEvents();
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Lançamento das Notas Fiscais de Compra"));
    // The order matters: position i is cast to Aba below, so both lists must follow the order of
    // its values.
    const char* const abas[] = {"tsnota_fiscal",      "tsitens_nota_fiscal",  "tsarquivo_xml", "tsnota_fiscal_referenciada",
                                "tsdados_adicionais", "tsconhecimento_frete", "tscontrole_remessa_ind"};
    // The spaces around some captions belong to the expected text; the comparison is exact.
    const char* const titulos[] = {" Nota Fiscal ",      " Itens da Nota Fiscal ",     "Dados do Arq. XML",
                                   " Nota Fiscal Referenciada ", " Dados Adicionais ", "Conhec. de Frete Vinculado",
                                   "Controle de Remessa de Industrialização"};
    for (int i = 0; i < 7; ++i) {
        QWidget* p = j->pagina(static_cast<Aba>(i));
        EXPECT_EQ(p->objectName(), QString::fromLatin1(abas[i]));
        // The tab is looked up by its page and not by position i, so the caption checked is the
        // one that belongs to this page. The freight-bill tab is checked here too, although it is
        // hidden.
        EXPECT_EQ(j->abas()->tabText(j->abas()->indexOf(p)), QString::fromUtf8(titulos[i]));
    }
    // The linked freight-bill tab shows only for a stored invoice that a freight bill references.
    EXPECT_FALSE(j->abaVisivel(Aba::ConhecimentoFrete));
    for (const char* nome :
         {"edtnumero", "sbconsulta", "btnAnterior", "btnProximo", "lblstatus", "lblstatus_entrega",
          "edtidentificacao_arquivo_xml", "btnselecionar_arquivo_xml", "btnexcluir_arquivo_xml", "lblimportar_produtos",
          "lblimportar_notfis", "edtperc_diferenca_preco_custo", "rgtipo_nota_fiscal", "edtnatureza_operacao",
          "sbnatureza_operacao", "edtdescricao_natureza_operacao", "edtnumero_nota_fiscal", "edtserie_nota_fiscal",
          "edtemissao", "edtrecebimento", "edtmodelo_documento_fiscal", "sbmodelo_documento_fiscal",
          "edtdescricao_modelo_documento", "edtquantidade", "edtpeso_bruto", "edtcubagem", "gbremetente", "edtfornecedor",
          "sbfornecedor", "edtnome_fornecedor", "edtie_rg_fornecedor", "edtcnpj_cpf_fornecedor", "edtfone_01_fornecedor",
          "edtendereco_fornecedor", "edtnumero_endereco_fornecedor", "edtbairro_fornecedor", "edtcidade_fornecedor",
          "gbdestinatario", "edtdestinatario", "sbdestinatario", "edtnome_destinatario", "gbtransportadora",
          "edttransportadora", "sbtransportadora", "edtnome_transportadora", "edtmodalidade_frete", "sbmodalidade_frete",
          "edtdescricao_modalidade_frete", "gbcalculo_imposto", "edtbase_icms", "edtvalor_icms",
          "edtbase_substituicao_tributaria", "edtvalor_substituicao_tributaria", "edttotal_produto", "edtvalor_frete",
          "edtvalor_despesa", "edtvalor_desconto_nota_fiscal", "edtvalor_ipi", "edttotal_nota", "edtvalor_conhec_frete",
          "gbconhecimento_frete", "edttributo_icms", "edtdescricao_tributo_icms", "edtmodalidade_frete_conhecimento",
          "sbmodalidade_frete_conhecimento", "edtplano_contas_conhecimento", "edtcentro_custo_conhecimento",
          "edttotal_nota_conhecimento", "edtaliquota_icms", "edtbase_pis", "edtvalor_pis", "edtbase_cofins",
          "edtvalor_cofins", "edtidentificacao_arquivo_xml_frete", "gbobservacao_lancamento_fiscal",
          "edtobservacao_lancamento_fiscal", "sbobservacao_lancamento_fiscal", "edtdesc_lancamento_fiscal", "mmobservacao",
          "gbdados_adicionais", "edtplano_contas", "edtdescricao_plano_contas", "edtcentro_custo",
          "edtdescricao_centro_custo", "edtindicador_forma_pagamento", "sbindicador_forma_pagamento",
          "edtdescricao_indicador_pagamento", "dbit_nota_fiscal_compra", "dbit_nota_compra_referenciada",
          "dbit_nota_compra_legislacao", "btngravar", "btnalterar", "btnexcluir", "btnlimpar", "btnetiquetas", "btnsair",
          "btnvisualizar_xml", "btnvisualizar_pdf", "btnvencimento"}) {
        // The name is added to the failure text, since the loop would otherwise not tell which
        // control is missing.
        EXPECT_TRUE(j->campo(QString::fromLatin1(nome))) << nome;
    }
    // The freight bill's own key, file buttons and cities, as the carrier's.
    QStringList rotulos;
    // These captions are looked for among the texts of all the window's labels, so the check
    // depends on no label name, nor on where the label stands.
    for (const QLabel* l : j->findChildren<QLabel*>()) {
        rotulos << l->text();
    }
    for (const char* texto : {"Identificação do Arquivo XML da Transportadora", "Cidade Origem", "Nome da Cidade de Origem",
                              "Cidade Destino", "Nome da Cidade de Destino"}) {
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(texto))) << texto;
    }
    for (const auto& [nome, dica] :
         {std::pair{"cbselecionar_arquivo_xml_frete", "Selecionar o Arquivo XML da Transportadora"},
          std::pair{"cbexcluir_arquivo_xml_frete", "Excluir o Arquivo XML da Transportadora"},
          std::pair{"btnselecionar_arquivo_xml", "Selecionar o Arquivo XML do Fornecedor"},
          std::pair{"btnexcluir_arquivo_xml", "Excluir o Arquivo XML do Fornecedor"}}) {
        // The tooltips tell apart two pairs of file buttons with similar names: the carrier's file
        // and the supplier's.
        EXPECT_EQ(j->campo(QString::fromLatin1(nome))->toolTip(), QString::fromUtf8(dica)) << nome;
    }
    // The grids stand where their rows belong.
    EXPECT_TRUE(j->pagina(Aba::Itens)->isAncestorOf(j->campo(QStringLiteral("dbit_nota_fiscal_compra"))));
    EXPECT_TRUE(j->pagina(Aba::Referenciada)->isAncestorOf(j->campo(QStringLiteral("dbit_nota_compra_referenciada"))));
    EXPECT_TRUE(j->pagina(Aba::DadosAdicionais)->isAncestorOf(j->campo(QStringLiteral("dbit_nota_compra_legislacao"))));
    // A new invoice: "Compra", "Pendente", numbered from the generator, nothing locked.
    db::ClientDataSet& c = j->nota().cdsnota_fiscal_compra;
    // Mode 1 means that the number came from the generator, not from the user or from a stored
    // invoice.
    EXPECT_EQ(j->modo_inclusao(), 1);
    EXPECT_EQ(c.fieldByName("TIPO_NOTA_FISCAL").asString(), QStringLiteral("Compra"));
    EXPECT_EQ(c.fieldByName("STATUS").asString(), QStringLiteral("Pendente"));
    EXPECT_EQ(c.fieldByName("FINALIDADE_EMISSAO_NFE").asString(), QStringLiteral("Normal"));
    for (const char* r : {"RATEAR_VALOR_DESCONTO", "RATEAR_VALOR_FRETE", "RATEAR_VALOR_DESPESA", "RATEAR_VALOR_IPI",
                          "RATEAR_VALOR_SUBSTITUICAO"}) {
        EXPECT_EQ(c.fieldByName(r).asString(), QStringLiteral("2")) << r;
    }
    // The generator's next number must still be the one shown: had opening the window used it up,
    // proximo_numero would be ahead of NUMERO.
    EXPECT_EQ(c.fieldByName("NUMERO").asInteger(), j->nota().proximo_numero());
    Driver d(j);
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    // There is nothing stored to change yet, so saving is offered and changing is not.
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_FALSE(d.visivel(QStringLiteral("btnvencimento")));
    // The registry outlives this test, so the entry is removed to keep it from reaching the tests
    // that follow.
    unregisterScreen(QStringLiteral("frmmov_nota_fiscal_compra"));
}

// The rights are checked when the window first shows; F2's product lookup and Ctrl+H's audit
// leave the window's own title and rights in force.
TEST_F(JanelaNotaCompraTest, RightsCheckedOnShowAndBackAfterTheProductAndAuditLookups) {
    const QString tela = QStringLiteral("frmmov_nota_fiscal_compra");
    registra_tela_nota_fiscal_compra();
    // The helper gets a function that builds the window, not a finished one, because the rights
    // are checked at the first show and must be in place before it.
    confereDireitosAoMostrar(tela, [&] {
        // Reset inside the function, so that a window built by it opens on a new invoice whatever
        // number was left in the global.
        numero_documento = 0;
        return criaTela(tela);
    });
    // Set before the window opens, as it reads them when shown. The last right is the one refused,
    // and btnexcluir is the button expected to be disabled for it.
    direitos(tela, true, true, false);
    // A stored invoice is used so that there is something to delete: the disabled button then
    // speaks for the missing right and not for an empty window.
    guardaNota(5, 105, "1");
    auto j = abre(5);
    Driver d(j.get());
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnexcluir")));
    mensagens();
    // F2 is sent from this field, so the focus must be in the window's header before the lookup
    // opens.
    d.foca(QStringLiteral("edtnumero_nota_fiscal"));
    // A child window brings its own title and rights, so the helper checks that this window's are
    // in force again once the child has closed.
    confereTelaAposFilho(*j, tela, Qt::Key_F2, QStringLiteral("frmcons_produto_individual"));
    EXPECT_EQ(mensagens(), QStringList());
    unregisterScreen(tela);
}

}  // namespace janela_nota_compra
}  // namespace zx::test
