// The CT-e window's documents carried: NF-e keys typed, pasted and deleted with what the company's
// own sales add to the cargo, keys refused (twice, wrong check digit), the referenced model, and
// the annulling paper invoice's CNPJ / CPF.

#include "app/udm.h"
#include "common/uglobal.h"
#include "fiscal/xml/dfe_util.h"
#include "support/scripted_messages.h"
#include "transport/fixture_documentos_cte.h"
#include "transport/umov_conhecimento_transporte.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>
#include <string>

namespace zx::test {
namespace {

using transporte::Tfrmmov_conhecimento_transporte;

const QString kExclusaoDocumentoCte = QStringLiteral(
    "Confirmação: Confirma a exclusão permanente do Item do Conhecimento de Transporte ?");

class ConhecimentoTransporteDocumentosTest : public DocumentosCteTest {
protected:
    void apaga(int linha) {
        if (docs().state() != db::ClientDataSet::State::Browse) {
            docs().cancel();
        }
        QTableView* t = grade();
        t->setCurrentIndex(t->model()->index(linha, 0));
        messages().answers = {true};
        QTest::keyClick(t, Qt::Key_Delete);
        QCoreApplication::processEvents();
    }
};

// The own sale adds its items and total once; the same key again is refused; deleting the row
// takes back what it added; a key of another issuer adds nothing; a wrong check digit is refused.
TEST_F(ConhecimentoTransporteDocumentosTest, KeysTypedRefusedAndDeleted) {
    digitaChave(chave_nfe_teste(40));
    EXPECT_EQ(chavesGravadas(), 1);
    EXPECT_DOUBLE_EQ(carga("QUANTIDADE_NOTA_FISCAL"), 5.5);
    EXPECT_DOUBLE_EQ(carga("TOTAL_NOTA_FISCAL"), 1250.0);
    EXPECT_EQ(mensagens(), QStringList());

    static const struct {
        const char* caso;
        QString chave;
        const char* mensagem;
    } kRecusadas[] = {
        {"same key again", chave_nfe_teste(40),
         "Atenção: Chave de Acesso da NF-e já informada neste Conhecimento de Transporte. "
         "Verifique..."},
        {"wrong check digit", chave_nfe_teste(41, false),
         "Atenção: Chave de Acesso da NF-e inválida. Verifique..."},
        {"43 digits", chave_nfe_teste(41).left(43),
         "Atenção: Chave de Acesso da NF-e inválida. Verifique..."},
    };
    for (const auto& c : kRecusadas) {
        SCOPED_TRACE(c.caso);
        if (docs().state() != db::ClientDataSet::State::Browse) {
            docs().cancel();
        }
        digitaChave(c.chave);
        const QStringList ditas = mensagens();
        ASSERT_FALSE(ditas.isEmpty());
        EXPECT_EQ(ditas.first(), QString::fromUtf8(c.mensagem));
        if (docs().state() != db::ClientDataSet::State::Browse) {
            docs().cancel();
        }
        EXPECT_EQ(chavesGravadas(), 1);
        EXPECT_DOUBLE_EQ(carga("QUANTIDADE_NOTA_FISCAL"), 5.5);
        EXPECT_DOUBLE_EQ(carga("TOTAL_NOTA_FISCAL"), 1250.0);
    }

    // Another issuer's key: a row, nothing added.
    digitaChave(chave_nfe_teste(41));
    if (docs().state() != db::ClientDataSet::State::Browse) {
        docs().cancel();
    }
    EXPECT_EQ(chavesGravadas(), 2);
    EXPECT_DOUBLE_EQ(carga("TOTAL_NOTA_FISCAL"), 1250.0);

    apaga(0);
    EXPECT_EQ(mensagens(), QStringList{kExclusaoDocumentoCte});
    if (docs().state() != db::ClientDataSet::State::Browse) {
        docs().cancel();
    }
    EXPECT_EQ(chavesGravadas(), 1);
    EXPECT_DOUBLE_EQ(carga("QUANTIDADE_NOTA_FISCAL"), 0.0);
    EXPECT_DOUBLE_EQ(carga("TOTAL_NOTA_FISCAL"), 0.0);
}

// Ctrl+V enters the clipboard's key as typed (the own sale added); "Colar" stores it formatted
// without adding; "Colar" of nothing adds no row; switching the model keeps the rows.
TEST_F(ConhecimentoTransporteDocumentosTest, PastedKeysAndModelSwitch) {
    QApplication::clipboard()->setText(chave_nfe_teste(40));
    QTableView* t = grade();
    QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    if (docs().state() != db::ClientDataSet::State::Browse) {
        docs().post();
    }
    EXPECT_EQ(chavesGravadas(), 1);
    EXPECT_DOUBLE_EQ(carga("TOTAL_NOTA_FISCAL"), 1250.0);

    auto* colar = t->findChild<QAction*>(QStringLiteral("Colar1"));
    ASSERT_NE(colar, nullptr);
    QApplication::clipboard()->setText(QString());
    colar->trigger();
    EXPECT_EQ(chavesGravadas(), 1);

    // Another own sale pasted through "Colar": stored formatted, nothing added.
    const QString outra = chave_nfe_teste(43);
    QApplication::clipboard()->setText(outra);
    colar->trigger();
    EXPECT_EQ(chavesGravadas(), 2);
    docs().last();
    EXPECT_EQ(docs().fieldByName("ARQUIVO_XML_NFE").asString(),
              fiscal::FormataChaveAcesso(outra.toStdString()).c_str());
    EXPECT_DOUBLE_EQ(carga("TOTAL_NOTA_FISCAL"), 1250.0);
    EXPECT_EQ(mensagens(), QStringList());

    // The same rows whichever model shows them.
    for (const char* modelo : {"01", "55"}) {
        SCOPED_TRACE(modelo);
        j->abas()->setCurrentWidget(j->findChild<QWidget*>(QStringLiteral("tsdocumentos")));
        d->foca(QStringLiteral("rgdocumentos_fiscais"));
        d->tecla(Qt::Key_Home);
        if (QString::fromLatin1(modelo) == QStringLiteral("01")) {
            d->tecla(Qt::Key_Down);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(j->cabecalho().fieldByName("MODELO_NF_REFERENCIADA").asString(),
                  QString::fromLatin1(modelo));
        EXPECT_EQ(chavesGravadas(), 2);
        auto* paginas = j->findChild<QTabWidget*>(QStringLiteral("pgdocumentos"));
        const bool papel = QString::fromLatin1(modelo) == QStringLiteral("01");
        EXPECT_EQ(paginas->currentWidget()->objectName(),
                  papel ? QStringLiteral("tsnota_fiscal") : QStringLiteral("tsnfe"));
        // Both pages show the same rows.
        EXPECT_EQ(j->tabela(2)->model()->rowCount(), j->tabela(0)->model()->rowCount());
        EXPECT_EQ(j->tabela(2)->parentWidget()->objectName(), QStringLiteral("tsnota_fiscal"));
    }
}

// The kind of annulling document chooses the substitution's page; "CNPJ / CPF" of the annulling
// paper invoice is checked on leaving the field.
TEST_F(ConhecimentoTransporteDocumentosTest, AnnullingIssuerCnpjCpf) {
    j->cabecalho().fieldByName("TIPO_CTE").setValue(QStringLiteral("CT-e Substituto"));
    QCoreApplication::processEvents();
    auto* paginas = j->findChild<QTabWidget*>(QStringLiteral("pgsubstituicao"));
    static const char* const kPaginas[] = {"tssubstituicao_cte", "tssubstituicao_cte_terceiros",
                                           "tssubstituicao_nfe", "tssubstituicao_nota_papel"};
    for (int tipo = 1; tipo <= 4; ++tipo) {
        SCOPED_TRACE(tipo);
        d->foca(QStringLiteral("rgtipo_substituicao"));
        d->tecla(Qt::Key_Home);
        for (int n = 1; n < tipo; ++n) {
            d->tecla(Qt::Key_Down);
        }
        d->foca(QStringLiteral("edtchave_acesso_cte_substituido"));
        QCoreApplication::processEvents();
        EXPECT_EQ(j->cabecalho().fieldByName("TIPO_CTE_SUBSTITUICAO").asInteger(), tipo);
        EXPECT_EQ(paginas->currentWidget()->objectName(), QString::fromLatin1(kPaginas[tipo - 1]));
    }
    static const struct {
        const char* digitado;
        const char* fica;
        const char* mensagem;  // empty: none
        bool focoFica;
    } kCasos[] = {
        {"123456789012", "123456789012", "Atenção: C.N.P.J.  ou  C.P.F.  inválido.  Verifique...",
         true},
        {"12345678900", "123.456.789-00", "Atenção: C.P.F.  inválido.  Verifique...", true},
        {"12345678909", "123.456.789-09", "", false},
        {"11222333000181", "11.222.333/0001-81", "", false},
        {"11222333000182", "11.222.333/0001-82", "Atenção: C.N.P.J.  inválido.  Verifique...",
         true},
    };
    const QString nome = QStringLiteral("edtcnpj_emitente_nf_anulacao");
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.digitado);
        d->digita(nome, QString::fromLatin1(c.digitado));
        d->foca(QStringLiteral("edtmodelo_nf_anulacao"));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(d->texto(nome), QString::fromLatin1(c.fica));
        const QString esperada = QString::fromUtf8(c.mensagem);
        EXPECT_EQ(mensagens(), esperada.isEmpty() ? QStringList() : QStringList{esperada});
        EXPECT_EQ(d->focado() == nome, c.focoFica);
    }
}

// Enter ends the keys: the typed key is kept formatted and the insurer is next; Enter on a new
// row left empty keeps no document. Ctrl+V in the paper grid keeps the row being typed and
// starts another.
TEST_F(ConhecimentoTransporteDocumentosTest, EnterEndsTheKeysAndCtrlVStartsAPaperRow) {
    digitaChave(chave_nfe_teste(40));
    EXPECT_EQ(d->focado(), QStringLiteral("edtseguradora"));
    EXPECT_EQ(docs().state(), db::ClientDataSet::State::Browse);
    ASSERT_EQ(docs().recordCount(), 1);
    docs().first();
    EXPECT_EQ(
        docs().fieldByName("ARQUIVO_XML_NFE").asString(),
        QString::fromStdString(fiscal::FormataChaveAcesso(chave_nfe_teste(40).toStdString())));

    grade();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(d->focado(), QStringLiteral("edtseguradora"));
    EXPECT_EQ(docs().recordCount(), 1);
    EXPECT_EQ(mensagens(), QStringList());

    // The paper invoices: model "01", a series typed, Ctrl+V.
    d->foca(QStringLiteral("rgdocumentos_fiscais"));
    d->tecla(Qt::Key_Home);
    d->tecla(Qt::Key_Down);
    QTableView* papel = j->tabela(2);
    papel->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const int antes = papel->model()->rowCount();
    papel->setCurrentIndex(papel->model()->index(antes - 1, 0));
    QTest::keyClick(papel, Qt::Key_1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QTest::keyClick(papel, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(docs().state(), db::ClientDataSet::State::Insert);
    EXPECT_EQ(papel->model()->rowCount(), antes + 1);
    // A second Ctrl+V on the untouched new row starts no third.
    QTest::keyClick(papel, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(papel->model()->rowCount(), antes + 1);
}

// A stored CT-e changed: its own-sale key deleted takes back what it carried.
TEST_F(ConhecimentoTransporteDocumentosTest, StoredKeyDeletedTakesItsSaleBack) {
    grava_cte(1,
              {{"REMETENTE", 501},
               {"DESTINATARIO", 502},
               {"QUANTIDADE_NOTA_FISCAL", 7.5},
               {"TOTAL_NOTA_FISCAL", 1500}},
              {chave_nfe_teste(40).toStdString(), chave_nfe_teste(41).toStdString()});
    if (banco().inTransaction()) {
        banco().defaultTransaction().commit();
    }
    d.reset();
    j.reset();
    j = std::make_unique<Tfrmmov_conhecimento_transporte>();
    j->show();
    QApplication::setActiveWindow(j.get());
    QCoreApplication::processEvents();
    d = std::make_unique<Driver>(j.get());
    d->digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d->foca(QStringLiteral("edtremetente"));
    d->clica(QStringLiteral("btnalterar"));
    mensagens();
    ASSERT_EQ(chavesGravadas(), 2);
    apaga(0);
    EXPECT_EQ(mensagens(), QStringList{kExclusaoDocumentoCte});
    if (docs().state() != db::ClientDataSet::State::Browse) {
        docs().cancel();
    }
    EXPECT_EQ(chavesGravadas(), 1);
    EXPECT_DOUBLE_EQ(carga("QUANTIDADE_NOTA_FISCAL"), 2.0);
    EXPECT_DOUBLE_EQ(carga("TOTAL_NOTA_FISCAL"), 250.0);
}

}  // namespace
}  // namespace zx::test
