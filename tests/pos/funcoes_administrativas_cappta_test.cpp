// "Funções Administrativas Cappta" worked through its window, opened by name, on a till whose
// card client is the Cappta simulator and whose fiscal printer is the printer simulator: the
// dialog's controls and keys, the reprint read back from the printer's journal and recorded as
// the till's "CC" document on its way to the server, and the cancellation with its password,
// its audit row and the sale's card titles still open.

#include "app/registro_telas.h"
#include "common/historico.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "pos/cappta_teste.h"
#include "pos/impressora_simulada_teste.h"
#include "pos/tef/cappta/ufuncoes_cappta.h"
#include "pos/tef_teste.h"
#include "pos/telas_cappta.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>

#include <memory>
#include <vector>

namespace zx::test {
namespace funcoes_cappta {

const QString kAdmTela = QStringLiteral("frmfuncoes_administrativas_cappta");
const QString kAdmControle = QStringLiteral("123456");

class FuncoesCapptaTest : public TefTest {
protected:
    void SetUp() override {
        TefTest::SetUp();
        registra_telas_cappta();
        // The sale's customer and seller, as the till knows them.
        executaCaixa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (12, 'MARIA DAS DORES')");
        executaCaixa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (3, 'JOAO VENDEDOR')");
        caixa("2", 1, 1, 2);
        cappta_ = std::make_unique<SimuladorCappta>(pasta("cappta"));
    }
    void TearDown() override {
        d_.reset();
        j_.reset();
        messages().answers.clear();
        libera_cliente_cappta();
        impressora_.reset();
        cappta_.reset();
        TefTest::TearDown();
    }

    // The workstation's printer: the simulator of this brand and model, a fresh one each time.
    ImpressoraSimuladaTeste& impressora(const char* marca, const char* modelo) {
        static int n = 0;
        impressora_.reset();
        impressora_ = std::make_unique<ImpressoraSimuladaTeste>(pasta("ecf") + QString::number(++n),
                                                                QString::fromLatin1(marca),
                                                                QString::fromLatin1(modelo));
        // The printer's settings file is the workstation's now: the client library goes there.
        SimuladorCappta::aponta_ini(arquivo_ini);
        return *impressora_;
    }

    // The sale of COO 120 on the server, paid 19.90 by credit card, and the card voucher printed
    // with it under the control number; the customer's own title and the card operator's two
    // instalments, one of them already settled.
    void venda() {
        pausa_final_barra_progresso = 0;
        if (venda_feita_) {
            return;
        }
        venda_feita_ = true;
        vendaEm(banco());
    }
    void vendaEm(db::Connection& onde) {
        const QString serie = numero_serie_autorizado;
        db::Statement st(
            onde,
            "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, TIPO_DOCUMENTO, "
            "NUMERO_CUPOM_FISCAL, NUMERO_SERIE_IMPRESSORA_FISCAL, CLIENTE, VENDEDOR, "
            "STATUS, CAPPTA_COMPROVANTE_NUM_CTRL, CAPPTA_COMPROVANTE_CUPOM_REF, EMISSAO, "
            "NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) "
            "VALUES (1, '007', 2024, :NUMERO, :TIPO, :COO, :SERIE, 12, 3, 'Faturado', "
            ":CONTROLE, :REF, '2024-01-15', :SERIE_C, :EMISSAO_C, :TIPO_C)");
        const auto cupom = [&st, &serie](int numero, const char* tipo, int coo,
                                         const QString& controle, int ref) {
            st.param("NUMERO") = numero;
            st.param("TIPO") = QString::fromLatin1(tipo);
            st.param("COO") = coo;
            st.param("SERIE") = serie;
            st.param("CONTROLE") = controle.isEmpty() ? db::Value() : db::Value(controle);
            st.param("REF") = ref > 0 ? db::Value(ref) : db::Value();
            st.param("SERIE_C") = criptografa_texto_registro(serie);
            st.param("EMISSAO_C") = criptografa_texto_registro(QStringLiteral("2024-01-15"));
            st.param("TIPO_C") = criptografa_texto_registro(QString::fromLatin1(tipo));
            st.execute();
        };
        cupom(35, "RV", 120, QString(), 0);
        cupom(36, "CC", 121, kAdmControle, 120);
        // A reprint made earlier: a second voucher row under the same control number.
        cupom(37, "CC", 122, kAdmControle, 120);
        for (const char* linha :
             {"(1, '007', 2024, 35, 4, 19.90)", "(1, '007', 2024, 35, 1, 5.00)"}) {
            db::Statement(
                onde, std::string("INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, "
                                  "ANO, NUMERO, CONDICAO_PAGAMENTO, VALOR) VALUES ") +
                          linha)
                .execute();
        }
    }

    // What went onto the paper, in order: each line printed, "<corte>" for a cut and "<fecha>"
    // for the report's close.
    QStringList papel() const {
        static const QSet<QString> linhas = {QStringLiteral("Bematech_FI_RelatorioGerencial"),
                                             QStringLiteral("Daruma_FI_RelatorioGerencial"),
                                             QStringLiteral("EPSON_NaoFiscal_Imprimir_LinhaEX")};
        static const QSet<QString> cortes = {QStringLiteral("Bematech_FI_AcionaGuilhotinaMFD"),
                                             QStringLiteral("Daruma_FIMFD_AcionarGuilhotina"),
                                             QStringLiteral("EPSON_Impressora_Cortar_Papel")};
        static const QSet<QString> fechos = {
            QStringLiteral("Bematech_FI_FechaRelatorioGerencial"),
            QStringLiteral("Daruma_FI_FechaRelatorioGerencial"),
            QStringLiteral("EPSON_NaoFiscal_Fechar_Relatorio_Gerencial"),
            QStringLiteral("Bematech_FI_FechaComprovanteNaoFiscalVinculado"),
            QStringLiteral("Daruma_FI_FechaComprovanteNaoFiscalVinculado")};
        QStringList p;
        for (const QJsonObject& c : impressora_->sim.diario()) {
            const QString f = c.value(QStringLiteral("funcao")).toString();
            if (c.value(QStringLiteral("retorno")).toInt() !=
                (f.startsWith(QLatin1String("EPSON")) ? 0 : 1)) {
                continue;
            }
            if (linhas.contains(f)) {
                p << c.value(QStringLiteral("args")).toArray().at(0).toString();
            } else if (cortes.contains(f)) {
                p << QStringLiteral("<corte>");
            } else if (fechos.contains(f)) {
                p << QStringLiteral("<fecha>");
            }
        }
        return p;
    }
    // The till's and the server's voucher rows made by a reprint.
    QString kColunasCC() const {
        return QStringLiteral(
                   "SELECT TIPO_DOCUMENTO, CAIXA, NUMERO_CUPOM_FISCAL, STATUS, OBSERVACAO, "
                   "DOCUMENTO, "
                   "SERIE_DOCUMENTO, NUMERO_DOCUMENTO, CAPPTA_COMPROVANTE_NUM_CTRL, "
                   "CAPPTA_COMPROVANTE_CUPOM_REF, CONTADOR_OPERACAO_NAO_FISCAL, "
                   "CONTADOR_RELATORIO_GERENCIAL, CONTADOR_COMPROVANTE_CDC, CLIENTE, VENDEDOR "
                   "FROM MOV_CUPOM_FISCAL WHERE TIPO_DOCUMENTO = 'CC' AND ANO <> 2024 AND NUMERO "
                   "> ") +
               QString::number(ultimo_) + QStringLiteral(" ORDER BY NUMERO");
    }
    // The voucher texts of the reprinted rows, "customer|store".
    QStringList textosServidor() {
        QStringList r;
        db::Statement st(
            banco(),
            "SELECT CAPPTA_COMPROVANTE_CLIENTE, CAPPTA_COMPROVANTE_LOJA FROM "
            "MOV_CUPOM_FISCAL WHERE TIPO_DOCUMENTO = 'CC' AND ANO <> 2024 AND NUMERO > :N");
        st.param("N") = ultimo_;
        st.execute();
        while (st.next()) {
            r << st.field(0).asString() + QLatin1Char('|') + st.field(1).asString();
        }
        return r;
    }

    // The control number typed, the function chosen, "Ok" with the questions answered in turn.
    void ok(Driver& d, const QString& controle, std::initializer_list<bool> respostas = {true}) {
        d.digita(QStringLiteral("edtnumero_controle"), controle);
        for (bool r : respostas) {
            messages().answers.push_back(r);
        }
        messages().shown.clear();
        d.clica(QStringLiteral("btnok"));
        QCoreApplication::processEvents();
    }

    // The Cappta client answers the reprint of the control number with these vouchers.
    void reimpressao(const QString& cliente, const QString& loja) {
        cappta_->operacao({SimuladorCappta::aprovada(cliente, loja)});
    }

    // The rows a case is judged on are those recorded after this.
    void limpa() {
        const QStringList n = linhas(QStringLiteral(
            "SELECT COALESCE(MAX(NUMERO), 0) FROM MOV_CUPOM_FISCAL WHERE ANO <> 2024"));
        ultimo_ = n.value(0).toInt();
    }

    Driver& abre() {
        d_.reset();
        j_ = criaTela(kAdmTela);
        EXPECT_NE(j_, nullptr);
        d_ = std::make_unique<Driver>(j_.get());
        j_->show();
        QApplication::setActiveWindow(j_.get());
        QCoreApplication::processEvents();
        return *d_;
    }

    std::unique_ptr<SimuladorCappta> cappta_;
    std::unique_ptr<ImpressoraSimuladaTeste> impressora_;
    bool venda_feita_ = false;
    int ultimo_ = 0;
    std::unique_ptr<QDialog> j_;
    std::unique_ptr<Driver> d_;
};

// ---- The dialog -----------------------------------------------------------------------------

TEST_F(FuncoesCapptaTest, OpensOnReprintWithBothCopiesAndAnEmptyFocusedControlNumber) {
    Driver& d = abre();
    EXPECT_EQ(j_->windowTitle(), QStringLiteral("Funções Administrativas Cappta"));
    EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rbreimpressao"))->isChecked());
    EXPECT_FALSE(d.controle<QRadioButton>(QStringLiteral("rbcancelamento"))->isChecked());
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbreimprimir_loja"))->isChecked());
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbreimprimir_cliente"))->isChecked());
    EXPECT_TRUE(d.visivel(QStringLiteral("gbvias_reimprimir")));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_controle")), QString());
    EXPECT_EQ(d.focado(), QStringLiteral("edtnumero_controle"));
    const struct {
        const char* controle;
        const char* texto;
    } legendas[] = {{"gbfuncao", " Função "},
                    {"rbreimpressao", "Reimpressão"},
                    {"rbcancelamento", "Cancelamento"},
                    {"gbvias_reimprimir", " Vias a Reimprimir "},
                    {"cbreimprimir_loja", "Loja"},
                    {"cbreimprimir_cliente", "Cliente"},
                    {"btnok", "Ok"},
                    {"btnSair", "Sair"}};
    for (const auto& l : legendas) {
        SCOPED_TRACE(l.controle);
        QWidget* w = d.achaControle(QString::fromLatin1(l.controle));
        const QString texto = qobject_cast<QGroupBox*>(w) ? static_cast<QGroupBox*>(w)->title()
                                                          : w->property("text").toString();
        EXPECT_EQ(texto, QString::fromUtf8(l.texto));
    }
}

TEST_F(FuncoesCapptaTest, TheCopiesShowOnlyForReprintAndTheNumberIsTypedInUpperCase) {
    Driver& d = abre();
    d.digita(QStringLiteral("edtnumero_controle"), QStringLiteral("ab12"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_controle")), QStringLiteral("AB12"));
    d.clica(QStringLiteral("rbcancelamento"));
    EXPECT_FALSE(d.visivel(QStringLiteral("gbvias_reimprimir")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("gbvias_reimprimir")));
    d.clica(QStringLiteral("rbreimpressao"));
    EXPECT_TRUE(d.visivel(QStringLiteral("gbvias_reimprimir")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("gbvias_reimprimir")));
}

TEST_F(FuncoesCapptaTest, EnterMovesOnAndEscOrSairClose) {
    Driver& d = abre();
    d.foca(QStringLiteral("edtnumero_controle"));
    d.tecla(Qt::Key_Return);
    EXPECT_NE(d.focado(), QStringLiteral("edtnumero_controle"));
    EXPECT_TRUE(j_->isVisible());
    d.tecla(Qt::Key_Escape);
    EXPECT_FALSE(j_->isVisible());

    Driver& d2 = abre();
    d2.clica(QStringLiteral("btnSair"));
    EXPECT_FALSE(j_->isVisible());
    EXPECT_EQ(mostradas(), QStringList{});
}

// ---- Reprint --------------------------------------------------------------------------------

// As the client hands them over; the till keeps each with a CR LF added.
const QString kAdmViaCliente = QStringLiteral("VIA CLIENTE\r\nCONTROLE= 123456");
const QString kAdmViaLoja = QStringLiteral("VIA LOJA\r\nCONTROLE= 123456");

struct CasoVias {
    const char* caso;
    const char* marca;
    const char* modelo;
    bool cliente, loja;
    const char* margem;
    QStringList papel;  // with "#" for the brand's margin
    bool grava;         // a "CC" row is recorded
};

std::vector<CasoVias> casosVias() {
    const QStringList ambas = {"#VIA CLIENTE\r", "#CONTROLE= 123456\r", "#\r\n\r\n\r\n\r\n\r\n\r",
                               "<corte>",        "#VIA LOJA\r",         "#CONTROLE= 123456\r",
                               "<fecha>"};
    return {
        {"both on Bematech", "BEMATECH", "MP-2100 TH FI", true, true, "     ", ambas, true},
        {"both on Epson", "EPSON", "TM-T88V", true, true, "         ", ambas, true},
        {"both on Daruma", "DARUMA", "FS 600", true, true, "", ambas, true},
        {"only the store's",
         "BEMATECH",
         "MP-2100 TH FI",
         false,
         true,
         "     ",
         {"#VIA LOJA\r", "#CONTROLE= 123456\r", "<fecha>"},
         true},
        {"only the customer's",
         "BEMATECH",
         "MP-2100 TH FI",
         true,
         false,
         "     ",
         {"#VIA CLIENTE\r", "#CONTROLE= 123456\r", "<fecha>"},
         true},
        {"neither", "BEMATECH", "MP-2100 TH FI", false, false, "     ", {}, false},
    };
}

// Each copy asked for goes out as lines of one management report with the brand's margin: the
// customer's first, then five line breaks, the cut and five seconds before the store's. The
// report is recorded as one "CC" document holding both texts, which goes to the server.
TEST_F(FuncoesCapptaTest, TheCopiesAskedForPrintAsOneReportRecordedAsOneVoucherOnTheServer) {
    for (const CasoVias& c : casosVias()) {
        SCOPED_TRACE(c.caso);
        limpa();
        ImpressoraSimuladaTeste& p = impressora(c.marca, c.modelo);
        venda();
        reimpressao(kAdmViaCliente, kAdmViaLoja);
        p.sim.limpa_diario();
        // At every one-second pause, what the paper shows then.
        QStringList esperas;
        const auto anterior = relogio_->ao_esperar;
        relogio_->ao_esperar = [&, anterior](int ms, const QString& f) {
            if (anterior) {
                anterior(ms, f);
            }
            if (ms == 1000 && f.isEmpty()) {
                esperas << papel().join(QLatin1Char('~'));
            }
        };
        const int pedidos_antes = cappta_->chamadas(QStringLiteral("Cappta_Reimprime")).size();
        Driver& d = abre();
        if (!c.cliente) {
            d.clica(QStringLiteral("cbreimprimir_cliente"));
        }
        if (!c.loja) {
            d.clica(QStringLiteral("cbreimprimir_loja"));
        }
        ok(d, kAdmControle);
        relogio_->ao_esperar = anterior;
        const QList<QJsonObject> pedidos = cappta_->chamadas(QStringLiteral("Cappta_Reimprime"));
        ASSERT_EQ(pedidos.size(), pedidos_antes + 1);
        EXPECT_EQ(pedidos.last().value(QStringLiteral("args")).toArray(),
                  (QJsonArray{kAdmControle, 1}));

        QStringList esperado;
        for (const QString& l : c.papel) {
            esperado << QString(l).replace(QLatin1Char('#'), QString::fromLatin1(c.margem));
        }
        EXPECT_EQ(papel(), esperado);
        EXPECT_EQ(
            mostradas(),
            QStringList{QStringLiteral("Desejas Reimprimir a Transação de Venda com Cartão?")});
        EXPECT_FALSE(j_->isVisible());
        EXPECT_FALSE(QFile::exists(local(kArquivoTef)));
        // The five pauses come after the cut, before the store's copy.
        if (c.cliente && c.loja) {
            const QString cortado = esperado.mid(0, 4).join(QLatin1Char('~'));
            EXPECT_EQ(esperas, QStringList(5, cortado));
        } else {
            EXPECT_EQ(esperas, QStringList{});
        }
        EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")),
                  QStringList{QStringLiteral("0")});
        if (!c.grava) {
            EXPECT_EQ(linhas(kColunasCC()), QStringList{});
            continue;
        }
        const QJsonObject e = p.sim.estado();
        const auto n = [&e](const char* k) {
            return QString::number(e.value(QString::fromLatin1(k)).toInt());
        };
        const QString cdc =
            e.value(QStringLiteral("cdc")).toInt() > 0 ? n("cdc") : QStringLiteral("<null>");
        EXPECT_EQ(linhas(kColunasCC()),
                  QStringList{
                      QStringLiteral("CC|007|") + n("coo") +
                      QStringLiteral("|Faturado|REF. CUPOM FISCAL Nº 120|CF|2024|35|123456|120|") +
                      n("gnf") + QLatin1Char('|') + n("crg") + QLatin1Char('|') + cdc +
                      QStringLiteral("|12|3")});
        EXPECT_EQ(textosServidor(), QStringList{kAdmViaCliente + QStringLiteral("\r\n|") +
                                                kAdmViaLoja + QStringLiteral("\r\n")});
    }
}

// Off-line, the sale is still on the till: the reprint finds it there and its record stays on the
// till until the server answers.
TEST_F(FuncoesCapptaTest, OffLineTheSaleIsFoundOnTheTillAndTheRecordStaysThere) {
    pausa_final_barra_progresso = 0;
    const QString marcador =
        diretorio_servidor + QStringLiteral("/Trabalhar_Frente_Caixa_OFF_Line");
    QFile(marcador).open(QIODevice::WriteOnly);
    ImpressoraSimuladaTeste& p = impressora("BEMATECH", "MP-2100 TH FI");
    vendaEm(dm_frente_caixa->Firebird);
    reimpressao(kAdmViaCliente, kAdmViaLoja);
    p.sim.limpa_diario();
    Driver& d = abre();
    ok(d, kAdmControle);
    QFile::remove(marcador);
    EXPECT_EQ(linhasCaixa(QStringLiteral(
                  "SELECT TIPO_DOCUMENTO, NUMERO_CUPOM_FISCAL, DOCUMENTO, SERIE_DOCUMENTO, "
                  "NUMERO_DOCUMENTO, CAPPTA_COMPROVANTE_NUM_CTRL FROM MOV_CUPOM_FISCAL "
                  "WHERE ANO <> 2024")),
              QStringList{QStringLiteral("CC|") +
                          QString::number(p.sim.estado().value(QStringLiteral("coo")).toInt()) +
                          QStringLiteral("|CF|2024|35|123456")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")),
              QStringList{QStringLiteral("0")});
}

// A text whose last line has no CR LF prints that line once, last; a line of 300 characters
// goes out cut to 255 with the margin counted in; a voucher without its control number line is
// still recorded under the number asked for.
TEST_F(FuncoesCapptaTest, ALastLineWithoutLineEndPrintsOnceAndALongLineIsCutTo255) {
    const QString longa(300, QLatin1Char('X'));
    const struct {
        const char* caso;
        QString loja;
        QStringList papel;
    } casos[] = {
        {"no line end",
         QStringLiteral("VIA LOJA\r\nULTIMA"),
         {"     VIA LOJA\r", "     ULTIMA\r", "<fecha>"}},
        {"long line",
         longa,
         {QStringLiteral("     ") + longa.left(250) + QLatin1Char('\r'), "<fecha>"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        limpa();
        ImpressoraSimuladaTeste& p = impressora("BEMATECH", "MP-2100 TH FI");
        venda();
        reimpressao(QString(), c.loja);
        p.sim.limpa_diario();
        Driver& d = abre();
        d.clica(QStringLiteral("cbreimprimir_cliente"));
        ok(d, kAdmControle);
        EXPECT_EQ(papel(), c.papel);
        // Neither text has the control number line: the record keeps the number asked for.
        EXPECT_EQ(linhas(QStringLiteral("SELECT CAPPTA_COMPROVANTE_NUM_CTRL, NUMERO_DOCUMENTO "
                                        "FROM MOV_CUPOM_FISCAL WHERE TIPO_DOCUMENTO = 'CC' AND "
                                        "ANO <> 2024 AND NUMERO > ") +
                         QString::number(ultimo_)),
                  QStringList{QStringLiteral("123456|35")});
    }
}

// The printer stops answering on the first line and the operator does not ask again: the
// reprint ends there, "TEF.TXT" kept to tell so, and nothing is recorded.
TEST_F(FuncoesCapptaTest, APrinterFailureLeftEndsTheReprintWithNothingRecorded) {
    ImpressoraSimuladaTeste& p = impressora("BEMATECH", "MP-2100 TH FI");
    venda();
    limpa();
    reimpressao(QString(), kAdmViaLoja);
    p.sim.limpa_diario();
    p.sim.falha(
        QJsonObject{{"funcao", "Bematech_FI_RelatorioGerencial"}, {"vezes", 1}, {"retorno", 0}});
    reimprime_comprovante_tef = true;
    Driver& d = abre();
    d.clica(QStringLiteral("cbreimprimir_cliente"));
    // Sim to the reprint, then the printer's error box, then Não to printing again.
    ok(d, kAdmControle, {true, false, false});
    EXPECT_EQ(mostradas().value(2),
              QStringLiteral("A impressora não responde!\rDeseja imprimir novamente?"));
    EXPECT_EQ(papel(), QStringList{});
    EXPECT_FALSE(reimprime_comprovante_tef);
    EXPECT_TRUE(QFile::exists(local(kArquivoTef)));
    EXPECT_FALSE(j_->isVisible());
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL WHERE ANO <> 2024")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")),
              QStringList{QStringLiteral("0")});
}

// The line breaks between the copies fail and the operator does not ask again: the reprint ends
// there, before the cut and the store's copy, nothing open on the printer and nothing recorded.
// (The client answered only the store's voucher, so the customer's copy has no lines and the breaks
// are the first print.)
TEST_F(FuncoesCapptaTest, AFailureBetweenTheCopiesClosesTheVoucherAndRecordsNothing) {
    ImpressoraSimuladaTeste& p = impressora("BEMATECH", "MP-2100 TH FI");
    venda();
    limpa();
    reimpressao(QString(), kAdmViaLoja);
    p.sim.limpa_diario();
    p.sim.falha(
        QJsonObject{{"funcao", "Bematech_FI_RelatorioGerencial"}, {"vezes", 1}, {"retorno", 0}});
    Driver& d = abre();
    ok(d, kAdmControle);
    EXPECT_EQ(
        p.chamadas({QStringLiteral("Bematech_FI_RelatorioGerencial"),
                    QStringLiteral("Bematech_FI_AcionaGuilhotinaMFD")}),
        QStringList{QStringLiteral("Bematech_FI_RelatorioGerencial(     \r\n\r\n\r\n\r\n\r\n\r)")});
    EXPECT_TRUE(p.sim.estado().value(QStringLiteral("documento")).isNull());
    EXPECT_TRUE(QFile::exists(local(kArquivoTef)));
    EXPECT_FALSE(j_->isVisible());
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL WHERE ANO <> 2024")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")),
              QStringList{QStringLiteral("0")});
}

// Declining the reprint asks the client nothing, prints nothing and leaves the printer's TEF
// mode; the dialog closes.
TEST_F(FuncoesCapptaTest, DecliningTheReprintLeavesTefModeAndAsksTheClientNothing) {
    ImpressoraSimuladaTeste& p = impressora("BEMATECH", "MP-2100 TH FI");
    p.sim.limpa_diario();
    Driver& d = abre();
    ok(d, kAdmControle, {false});
    EXPECT_EQ(mostradas(),
              QStringList{QStringLiteral("Desejas Reimprimir a Transação de Venda com Cartão?")});
    EXPECT_EQ(cappta_->chamadas(QStringLiteral("Cappta_Reimprime")), QList<QJsonObject>{});
    EXPECT_EQ(p.chamadas({QStringLiteral("Bematech_FI_IniciaModoTEF"),
                          QStringLiteral("Bematech_FI_FinalizaModoTEF"),
                          QStringLiteral("Bematech_FI_RelatorioGerencial")}),
              QStringList{QStringLiteral("Bematech_FI_FinalizaModoTEF()")});
    EXPECT_FALSE(QFile::exists(local(kArquivoTef)));
    EXPECT_FALSE(j_->isVisible());
}

// ---- Checks of "Ok" -------------------------------------------------------------------------

// A blank control number or password stops "Ok" with its message before the client is asked
// anything; the dialog stays open with the focus on the control number.
TEST_F(FuncoesCapptaTest, ABlankControlNumberOrPasswordStopsBeforeTheClientIsAsked) {
    const struct {
        const char* caso;
        bool cancelamento;
        const char* controle;
        const char* senha;
        QStringList mostradas;
    } casos[] = {
        {"reprint without number",
         false,
         "   ",
         nullptr,
         {"Desejas Reimprimir a Transação de Venda com Cartão?",
          "Numero de Controle não informado. Verifique..."}},
        {"cancel without number",
         true,
         "",
         "4321",
         {"Desejas Cancelar a Transação de Venda com Cartão?",
          "Numero de Controle não informado. Verifique..."}},
        {"cancel without password",
         true,
         "123456",
         "",
         {"Desejas Cancelar a Transação de Venda com Cartão?",
          "Senha Administrativa não informada. Verifique..."}},
    };
    impressora("BEMATECH", "MP-2100 TH FI");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Driver& d = abre();
        if (c.cancelamento) {
            d.clica(QStringLiteral("rbcancelamento"));
        }
        d.digita(QStringLiteral("edtnumero_controle"), QString::fromLatin1(c.controle));
        messages().answers.push_back(true);
        messages().shown.clear();
        std::vector<std::function<void(Driver&)>> roteiros;
        QString titulo, pergunta;
        QLineEdit::EchoMode eco = QLineEdit::Normal;
        if (c.senha) {
            roteiros.push_back([&c, &titulo, &pergunta, &eco](Driver& caixa) {
                titulo = caixa.janela()->windowTitle();
                pergunta = caixa.controle<QLabel>(QStringLiteral("lblpergunta"))->text();
                eco = caixa.controle<QLineEdit>(QStringLiteral("edtresposta"))->echoMode();
                caixa.digita(QStringLiteral("edtresposta"), QString::fromLatin1(c.senha));
                caixa.clica(QStringLiteral("btnok"));
            });
        }
        comJanelas([&d] { d.clica(QStringLiteral("btnok")); }, roteiros);
        EXPECT_EQ(mostradas(), c.mostradas);
        if (c.senha) {
            EXPECT_EQ(titulo, QStringLiteral("Pagamento com Cartão"));
            EXPECT_EQ(pergunta, QStringLiteral("Informar a Senha Administrativa"));
            // The administrative password is never shown as it is typed.
            EXPECT_EQ(eco, QLineEdit::Password);
        }
        EXPECT_TRUE(j_->isVisible());
        EXPECT_EQ(cappta_->chamadas(QStringLiteral("Cappta_Reimprime")), QList<QJsonObject>{});
        EXPECT_EQ(cappta_->chamadas(QStringLiteral("Cappta_CancelaPagamento")),
                  QList<QJsonObject>{});
    }
}

// An error the client raises while reprinting or cancelling is shown in its words and leaves the
// dialog open, nothing printed or recorded.
TEST_F(FuncoesCapptaTest, AClientErrorIsShownAndLeavesTheDialogOpen) {
    const struct {
        const char* caso;
        const char* funcao;
        bool cancelamento;
        QStringList mostradas;
    } casos[] = {
        {"reprint",
         "Cappta_Reimprime",
         false,
         {"Desejas Reimprimir a Transação de Venda com Cartão?", "O CapptaGpPlus não respondeu."}},
        {"cancellation",
         "Cappta_CancelaPagamento",
         true,
         {"Desejas Cancelar a Transação de Venda com Cartão?", "O CapptaGpPlus não respondeu."}},
    };
    ImpressoraSimuladaTeste& p = impressora("BEMATECH", "MP-2100 TH FI");
    venda();
    limpa();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        p.sim.limpa_diario();
        cappta_->erro(QString::fromLatin1(c.funcao),
                      QStringLiteral("O CapptaGpPlus não respondeu."));
        Driver& d = abre();
        if (c.cancelamento) {
            d.clica(QStringLiteral("rbcancelamento"));
        }
        d.digita(QStringLiteral("edtnumero_controle"), kAdmControle);
        messages().answers.push_back(true);
        messages().shown.clear();
        // The cancellation asks its password first.
        std::vector<std::function<void(Driver&)>> senha;
        if (c.cancelamento) {
            senha.push_back([](Driver& caixa) {
                caixa.digita(QStringLiteral("edtresposta"), QStringLiteral("4321"));
                caixa.clica(QStringLiteral("btnok"));
            });
        }
        comJanelas([&d] { d.clica(QStringLiteral("btnok")); }, senha);
        EXPECT_EQ(mostradas(), c.mostradas);
        EXPECT_TRUE(j_->isVisible());
        EXPECT_EQ(papel(), QStringList{});
        EXPECT_FALSE(QFile::exists(local(kArquivoTef)));
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL WHERE ANO <> 2024")),
                  QStringList{QStringLiteral("0")});
    }
}

// ---- Cancellation ---------------------------------------------------------------------------

// An approved cancellation says so, writes its audit row (the transaction, the sale, its card
// amount once however many vouchers it has, the user) and lists the card operator's titles of
// the sale still open; a refused one leaves everything as it was.
TEST_F(FuncoesCapptaTest, AnApprovedCancellationIsAuditedAndListsTheSalesOpenCardTitles) {
    impressora("BEMATECH", "MP-2100 TH FI");
    venda();
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (900, 'REDE CARTOES')");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (12, 'MARIA DAS DORES')");
    const char* titulo =
        "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
        "PARCELA, VENCIMENTO, VALOR, SALDO, NUMERO_DOCUMENTO) VALUES ";
    for (const char* t : {"(1, '007', 'CF', 900, 35, '2024', 1, '2024-02-15', 9.95, 9.95, 1)",
                          "(1, '007', 'CF', 900, 35, '2024', 2, '2024-03-15', 9.95, 0, 1)",
                          "(1, '007', 'CF', 900, 35, '2024', 3, '2024-04-15', 9.95, 4.50, 1)",
                          "(1, '007', 'CF', 12, 35, '2024', 1, '2024-02-15', 5, 5, 1)",
                          "(1, '007', 'CF', 900, 40, '2024', 1, '2024-02-15', 7, 7, 1)"}) {
        executa(std::string(titulo) + t);
    }
    const struct {
        const char* caso;
        QJsonObject iteracao;
        QStringList mostradas;
        bool audita;
    } casos[] = {
        {"refused",
         SimuladorCappta::recusada(QStringLiteral("SENHA ADMINISTRATIVA INVALIDA")),
         {"Desejas Cancelar a Transação de Venda com Cartão?", "SENHA ADMINISTRATIVA INVALIDA"},
         false},
        {"approved",
         SimuladorCappta::aprovada(QString(), QString()),
         {"Desejas Cancelar a Transação de Venda com Cartão?",
          "Transação 123456 cancelada com sucesso.",
          "O Cupom Fiscal Nº 120 tem Títulos do Cartão em Aberto. Faça a Baixa:\r"
          "900 - REDE CARTOES Parcela 1 Vencimento 15/02/2024 Saldo 9,95\r"
          "900 - REDE CARTOES Parcela 3 Vencimento 15/04/2024 Saldo 4,50"},
         true},
    };
    const auto auditoria = [this] {
        return linhasHistorico(
            QStringLiteral("SELECT USUARIO_SISTEMA, NOME_TABELA, TEXTO FROM HISTORICO_SISTEMA "
                           "WHERE NOME_TABELA = 'MOV_CUPOM_FISCAL' ORDER BY NUMERO"));
    };
    const QStringList antes = linhas(
        QStringLiteral("SELECT TIPO_DOCUMENTO, STATUS FROM MOV_CUPOM_FISCAL ORDER BY NUMERO"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QStringList auditadas = auditoria();
        cappta_->operacao({c.iteracao});
        Driver& d = abre();
        d.clica(QStringLiteral("rbcancelamento"));
        d.digita(QStringLiteral("edtnumero_controle"), kAdmControle);
        messages().answers.push_back(true);
        messages().shown.clear();
        comJanelas([&d] { d.clica(QStringLiteral("btnok")); }, {[](Driver& caixa) {
                       caixa.digita(QStringLiteral("edtresposta"), QStringLiteral("4321"));
                       caixa.clica(QStringLiteral("btnok"));
                   }});
        EXPECT_EQ(mostradas(), c.mostradas);
        EXPECT_FALSE(j_->isVisible());
        const QList<QJsonObject> pedidos =
            cappta_->chamadas(QStringLiteral("Cappta_CancelaPagamento"));
        ASSERT_FALSE(pedidos.isEmpty());
        EXPECT_EQ(pedidos.last().value(QStringLiteral("args")).toArray(),
                  (QJsonArray{QStringLiteral("4321"), kAdmControle}));
        const QStringList depois = auditoria();
        if (!c.audita) {
            EXPECT_EQ(depois, auditadas);
            continue;
        }
        ASSERT_EQ(depois.size(), auditadas.size() + 1);
        const QString linha = depois.last();
        EXPECT_TRUE(linha.startsWith(QString::number(usuario_logado) +
                                     QStringLiteral("|MOV_CUPOM_FISCAL|")))
            << linha.toStdString();
        for (const QString& campo :
             {linha_historico(QStringLiteral("CAPPTA_COMPROVANTE_NUM_CTRL"), kAdmControle),
              linha_historico(QStringLiteral("CAIXA"), QStringLiteral("007")),
              linha_historico(QStringLiteral("ANO"), QStringLiteral("2024")),
              linha_historico(QStringLiteral("NUMERO"), QStringLiteral("35")),
              linha_historico(QStringLiteral("NUMERO_CUPOM_FISCAL"), QStringLiteral("120")),
              linha_historico(QStringLiteral("VALOR"), QStringLiteral("19,90"))}) {
            EXPECT_TRUE(linha.contains(campo)) << campo.toStdString();
        }
    }
    // The cancellation touches no voucher or sale row.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT TIPO_DOCUMENTO, STATUS FROM MOV_CUPOM_FISCAL ORDER BY NUMERO")),
              antes);
}

}  // namespace funcoes_cappta
}  // namespace zx::test
