// The sales invoice window's opening by the company's switches, its closing questions, and the
// lock on a stored invoice let go by "Limpar" and by closing.
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "sales/fixture_nota_venda.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>

namespace zx::test {
namespace abertura_nota {

using Aba = Tfrmmov_nota_fiscal_venda::Aba;

class AberturaNotaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        numero_documento = 0;
        texto_retorno.clear();
        modelo_documento_fiscal.clear();
        usa_impressora_fiscal.clear();
    }
    void TearDown() override {
        numero_documento = 0;
        texto_retorno.clear();
        modelo_documento_fiscal.clear();
        usa_impressora_fiscal.clear();
        NotaVendaTest::TearDown();
    }
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> abre(const QString& modelo, int numero = 0, const QString& serie = "1") {
        modelo_documento_fiscal = modelo;
        numero_documento = numero;
        serie_documento = serie;
        return std::make_unique<Tfrmmov_nota_fiscal_venda>();
    }
    void guarda(int numero, const std::string& colunas = {}, const std::string& valores = {}) {
        executaTexto("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
                     "COMUNICADO_ENVIO_NFE_POR_EMAIL, CLIENTE, NOME_CLIENTE, STATUS" +
                     colunas + ") VALUES (1, 1, " + std::to_string(numero) + ", 'NF', '1', 1, 'CLIENTE SP', 'NFE Pendente'" +
                     valores + ")");
    }
    // Another workstation writes the invoice: true when the row was free.
    bool outraEstacaoGrava(int numero) {
        db::Connection outra;
        outra.setParams(dm->Firebird.params());
        outra.connect();
        db::Transaction t(outra);
        t.start();
        try {
            outra.executeImmediate("UPDATE MOV_NOTA_FISCAL_VENDA SET VALOR_FRETE = 1 WHERE SERIE = 1 AND NUMERO = " +
                                       std::to_string(numero),
                                   &t);
        } catch (const db::Error& e) {
            t.rollback();
            EXPECT_TRUE(e.isLockConflict()) << e.what();
            return false;
        }
        t.rollback();
        return true;
    }
};

// What the header shows by the kind, the company's switches and how the window was opened.
TEST_F(AberturaNotaTest, TheHeaderShowsWhatTheKindAndTheCompanySwitchesCallFor) {
    const struct {
        const char* nome;
        const char* modelo;
        const char* empresa;
        const char* retorno;  // texto_retorno
        const char* serie;    // the handed series
        const char* impressora;
        // cbfinalidade_emissao_nfe|cbforma_emissao_nfe|cbnota_complemento_icms|cbnota_fiscal_produtor
        const char* caixas;
        bool cancelar;
        const char* cor;  // the freight modality's and payment indicator's labels
        // cbutilizar_preco_promocao|edttabela_preco_venda|edtfone_01_cliente|edtcnpj_cpf_cliente|edtie_rg_cliente|edtconvenio
        const char* campos;
        bool cupom;
    } casos[] = {
        {"NF-e, switches off", "NFe",
         "UTILIZA_NFE = '2', PERMITE_VENDER_PRECO_PROMOCAO = '2', TIPO_TABELA_PRECO_PROMOCAO = 'Tabela Própria', "
         "UTILIZA_TABELA_PRECO_VENDA = '1', USA_CONVENIO_NFE = '1'",
         "", "1", "Não", "1|1|0|1", false, "red", "0|0|1|1|1|0", false},
        {"paper invoice, switches on", "NFe",
         "UTILIZA_NFE = '1', PERMITE_VENDER_PRECO_PROMOCAO = '2', "
         "TIPO_TABELA_PRECO_PROMOCAO = 'Utiliza o Preço de Promoção como Preço a Vista', "
         "UTILIZA_TABELA_PRECO_VENDA = '2', USA_CONVENIO_NFE = '2'",
         "", "1", "Sim", "0|0|1|1", true, "black", "1|1|0|0|0|1", true},
        {"NFS-e", "NFSe", "UTILIZA_NFE = '2', SERIE_NOTA_FISCAL_SERVICO = '3', USA_CONVENIO_NFE = '1'", "", "3", "Não",
         "0|0|0|0", false, "red", "0|0|1|1|1|0", false},
        {"NFC-e", "NFCe", "UTILIZA_NFE = '2', SERIE_NF_CONSUMIDOR = 2", "", "2", "Não", "1|1|0|1", false, "red",
         "0|0|1|1|1|0", false},
        // A service order billed in another series than the NF-e's is a paper invoice.
        {"service order, other series", "NFe", "UTILIZA_NFE = '2', SERIE_NOTA_FISCAL_VENDA = '1'", "Ordem Serviço", "7",
         "Não", "0|0|1|1", true, "black", "0|0|1|1|1|0", false},
        {"service order, the NF-e's series", "NFe", "UTILIZA_NFE = '2', SERIE_NOTA_FISCAL_VENDA = '1'",
         "Ordem Serviço", "1", "Não", "1|1|0|1", false, "red", "0|0|1|1|1|0", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        empresa("UTILIZA_TABELA_PRECO_VENDA = '1', PERMITE_VENDER_PRECO_PROMOCAO = '1', USA_CONVENIO_NFE = '1'");
        empresa(c.empresa);
        texto_retorno = QString::fromUtf8(c.retorno);
        usa_impressora_fiscal = QString::fromUtf8(c.impressora);
        auto j = abre(QString::fromLatin1(c.modelo), 0, QString::fromLatin1(c.serie));
        Driver d(j.get());
        const auto marcas = [&](std::initializer_list<const char*> nomes) {
            QStringList v;
            for (const char* n : nomes) {
                // Shown on its tab, whichever tab is in front.
                v << (d.achaControle(QString::fromLatin1(n))->isHidden() ? QStringLiteral("0") : QStringLiteral("1"));
            }
            return v.join(QLatin1Char('|'));
        };
        EXPECT_EQ(marcas({"cbfinalidade_emissao_nfe", "cbforma_emissao_nfe", "cbnota_complemento_icms",
                          "cbnota_fiscal_produtor"}),
                  QString::fromLatin1(c.caixas));
        EXPECT_EQ(marcas({"cbutilizar_preco_promocao", "edttabela_preco_venda", "edtfone_01_cliente",
                          "edtcnpj_cpf_cliente", "edtie_rg_cliente", "edtconvenio"}),
                  QString::fromLatin1(c.campos));
        // A field's label goes with it.
        EXPECT_EQ(j->rotulo(QStringLiteral("edtconvenio"))->isHidden(), j->campo(QStringLiteral("edtconvenio"))->isHidden());
        EXPECT_EQ(d.habilitado(QStringLiteral("btncancelar")), c.cancelar);
        for (const char* n : {"edtmodalidade_frete", "edtindicador_forma_pagamento"}) {
            QLabel* r = j->rotulo(QString::fromLatin1(n));
            ASSERT_NE(r, nullptr) << n;
            EXPECT_TRUE(r->styleSheet().contains(QLatin1String(c.cor))) << n << " " << r->styleSheet().toStdString();
        }
        EXPECT_EQ(d.habilitado(QStringLiteral("btncupom")), c.cupom);
        EXPECT_TRUE(d.visivel(QStringLiteral("lblimportar")));
        EXPECT_FALSE(d.visivel(QStringLiteral("lblduplicar")));
        // Whatever the switches, the window opens on a new invoice of the kind's series.
        EXPECT_EQ(j->estado_registro_nota(), 1);
        EXPECT_EQ(mensagens(), QStringList());
        j->reject();
        EXPECT_EQ(mensagens(), QStringList());
    }
}

// Closing asks only when something changed, by whether the invoice is new or stored; "Não" keeps
// the window and its changes, and the window leaves no customer, product or kind behind.
TEST_F(AberturaNotaTest, ClosingAsksOnlyWhenSomethingChangedAndNaoKeepsTheWindow) {
    empresa("UTILIZA_NFE = '2'");
    guarda(1);
    const QString inclusao = QStringLiteral(
        "O Sistema Detectou que a Nota Fiscal não foi Salvo.\r\rDesejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    const QString alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados da Nota Fiscal foram Alterados.\r\rDesejas Realmente Sair da Tela e Desfazer as "
        "Alterações ?");
    const struct {
        const char* nome;
        int numero;     // the invoice handed in (0: a new one)
        bool altera;    // "Alterar" first
        bool digita;    // a changed field
        QString pergunta;
    } casos[] = {
        {"new, untouched", 0, false, false, {}},
        {"new, changed", 0, false, true, inclusao},
        {"stored, only looked at", 1, false, false, {}},
        {"stored, changed", 1, true, true, alteracao},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre(QStringLiteral("NFe"), c.numero);
        Driver d(j.get());
        if (c.altera) {
            d.clica(QStringLiteral("btnalterar"));
            ASSERT_TRUE(d.habilitado(QStringLiteral("btngravar")));
        }
        if (c.digita) {
            d.digita(QStringLiteral("edtpeso_bruto"), QStringLiteral("12"));
            d.foca(QStringLiteral("edtpeso_liquido"));
        }
        EXPECT_EQ(mensagens(), QStringList());
        cliente_selecionado = 4;
        produto_selecionado = 4;
        if (!c.pergunta.isEmpty()) {
            // Esc asks; "Não" keeps the window and what was typed.
            messages().answers = {false};
            d.tecla(Qt::Key_Escape);
            const QStringList m = mensagens();
            ASSERT_EQ(m.size(), 1);
            EXPECT_TRUE(m.front().endsWith(c.pergunta)) << m.front().toStdString();
            EXPECT_TRUE(j->isVisible());
            EXPECT_EQ(j->nota().cdsnota_fiscal_venda.fieldByName("PESO_BRUTO").asFloat(), 12.0);
            messages().answers = {true};
        }
        d.tecla(Qt::Key_Escape);
        EXPECT_EQ(mensagens().size(), c.pergunta.isEmpty() ? 0 : 1);
        EXPECT_FALSE(j->isVisible());
        j.reset();
        EXPECT_EQ(cliente_selecionado, 0);
        EXPECT_EQ(produto_selecionado, 0);
        EXPECT_TRUE(modelo_documento_fiscal.isEmpty());
        // Nothing typed reached the stored invoice.
        db::Statement st(dm->Firebird, "SELECT COALESCE(PESO_BRUTO, 0) FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 1");
        st.execute();
        ASSERT_TRUE(st.next());
        EXPECT_EQ(st.field(0).asDouble(), 0.0);
        st.close();
    }
}

// "Alterar" holds a stored invoice against other workstations; "Limpar" and closing let it go,
// and a number nobody stored opens a new invoice as "Limpar" does.
TEST_F(AberturaNotaTest, LimparAndClosingLetTheLockGoAndAnAbsentNumberOpensANewInvoice) {
    empresa("UTILIZA_NFE = '2'");
    guarda(1);
    guarda(2, ", NATUREZA_OPERACAO_01, FORMA_EMISSAO_NFE", ", '3102', 'Contingência SCAN'");

    auto j = abre(QStringLiteral("NFe"), 9);
    Driver d(j.get());
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(j->estado_registro_nota(), 1);
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("3"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtcliente"));

    // The stored invoice, its import and SCAN tabs shown, held by "Alterar".
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("2"));
    d.foca(QStringLiteral("edtcliente"));
    ASSERT_EQ(j->estado_registro_nota(), 0);
    EXPECT_TRUE(j->abaVisivel(Aba::Importacao));
    EXPECT_TRUE(j->abaVisivel(Aba::Scan));
    EXPECT_TRUE(outraEstacaoGrava(2));
    d.clica(QStringLiteral("btnalterar"));
    ASSERT_EQ(mensagens(), QStringList());
    EXPECT_FALSE(outraEstacaoGrava(2));

    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_TRUE(outraEstacaoGrava(2));
    EXPECT_EQ(j->estado_registro_nota(), 1);
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("3"));
    EXPECT_EQ(d.texto(QStringLiteral("edtserie")), QStringLiteral("1"));
    EXPECT_FALSE(j->abaVisivel(Aba::Importacao));
    EXPECT_FALSE(j->abaVisivel(Aba::Scan));
    EXPECT_EQ(j->abas()->currentWidget(), j->pagina(Aba::Produtos));
    EXPECT_EQ(d.focado(), QStringLiteral("edtcliente"));

    // Held again, then the window closed without a change.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtcliente"));
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_FALSE(outraEstacaoGrava(1));
    j->reject();
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_TRUE(outraEstacaoGrava(1));
}

// Outside grids and memos the arrows walk the controls as Tab and Shift+Tab do.
TEST_F(AberturaNotaTest, TheArrowsMoveToTheNextAndPreviousControl) {
    auto j = abre(QStringLiteral("NFe"));
    Driver d(j.get());
    d.foca(QStringLiteral("edtpeso_bruto"));
    d.tecla(Qt::Key_Down);
    const QString seguinte = d.focado();
    EXPECT_NE(seguinte, QStringLiteral("edtpeso_bruto"));
    d.tecla(Qt::Key_Up);
    EXPECT_EQ(d.focado(), QStringLiteral("edtpeso_bruto"));
    d.foca(QStringLiteral("edtpeso_bruto"));
    d.tecla(Qt::Key_Tab);
    EXPECT_EQ(d.focado(), seguinte);
    j->reject();
    mensagens();
}


// The consumer and service invoices are allowed by their own screens: a lookup opened from the
// window gives back those rights, never the sales invoice screen's.
TEST_F(AberturaNotaTest, AfterALookupTheKindKeepsTheRightsOfItsOwnScreen) {
    empresa("UTILIZA_NFE = '2', SERIE_NF_CONSUMIDOR = 1, SERIE_NOTA_FISCAL_SERVICO = '1'");
    const struct {
        const char* modelo;
        const char* tela;
        bool grava_tipo;   // the kind's screen
        bool grava_venda;  // frmmov_nota_fiscal_venda
    } casos[] = {
        {"NFCe", "frmmov_nota_fiscal_consumidor", true, false},
        {"NFCe", "frmmov_nota_fiscal_consumidor", false, true},
        {"NFSe", "frmmov_nota_fiscal_servico", false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + (c.grava_tipo ? " may write" : " may not write"));
        direitos(QString::fromLatin1(c.tela), true, c.grava_tipo, c.grava_tipo);
        direitos(QStringLiteral("frmmov_nota_fiscal_venda"), true, c.grava_venda, c.grava_venda);
        auto j = abre(QString::fromLatin1(c.modelo));
        Driver d(j.get());
        EXPECT_EQ(mensagens(), QStringList());
        ASSERT_EQ(d.habilitado(QStringLiteral("btngravar")), c.grava_tipo);
        const int tela = tela_sistema_atual;
        {
            TelaSubstituta consulta(QStringLiteral("frmcons_produto_individual"));
            j->focaCampo(QStringLiteral("edtpeso_bruto"));
            comJanelas([&] { d.tecla(Qt::Key_F2); });
            EXPECT_EQ(consulta.aberturas, 1);
        }
        EXPECT_EQ(tela_sistema_atual, tela);
        EXPECT_EQ(permite_gravar_tela, c.grava_tipo);
        EXPECT_EQ(permite_excluir_tela, c.grava_tipo);
        // The customer's registration opened from the header (F3), likewise.
        {
            TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
            d.foca(QStringLiteral("edtcliente"));
            comJanelas([&] { d.tecla(Qt::Key_F3); });
            EXPECT_EQ(cadastro.aberturas, 1);
        }
        EXPECT_EQ(tela_sistema_atual, tela);
        EXPECT_EQ(permite_gravar_tela, c.grava_tipo);
        // The next invoice is entered only with the kind's own right.
        d.clica(QStringLiteral("btnlimpar"));
        EXPECT_EQ(d.habilitado(QStringLiteral("btngravar")), c.grava_tipo);
        messages().answers = {true};
        j->reject();
        mensagens();
    }
}


// The kind-of-import dialog (F12) is a dialog like the others: the window's rights come back after it.
TEST_F(AberturaNotaTest, AfterTheImportDialogTheWindowsRightsAreReloaded) {
    clienteCompleto();
    empresa("UTILIZA_NFE = '2'");
    auto j = notaNova();
    Driver d(j.get());
    mensagens();
    const int tela = tela_sistema_atual;
    ASSERT_GT(tela, 0);
    // What the dialog's own opening check leaves behind.
    tela_sistema_atual = 0;
    permite_excluir_tela = false;
    {
        TelaSubstituta tipo(QStringLiteral("frmmov_nota_fiscal_venda_importacao"));
        j->focaCampo(QStringLiteral("edtpeso_bruto"));
        comJanelas([&] { d.tecla(Qt::Key_F12); });
        EXPECT_EQ(tipo.aberturas, 1);
    }
    EXPECT_EQ(tela_sistema_atual, tela);
    EXPECT_TRUE(permite_excluir_tela);
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    messages().answers = {true};
    j->reject();
    mensagens();
}

}  // namespace abertura_nota
}  // namespace zx::test
