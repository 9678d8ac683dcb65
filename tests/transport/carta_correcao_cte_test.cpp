// The CT-e correction letter window: sequences per CT-e, its neighbours, the corrections grid,
// the refusals of a letter no longer pending, the letter lookup's series, and the sending of a
// letter to the authority simulator with its answer stored.

#include "../fiscal/config/ambiente_fiscal_teste.h"
#include "../fiscal/cte/cte_exemplo.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_webservices.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/net/simulador_teste.h"
#include "support/janela_teste.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"
#include "transport/telas_transporte.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fstream>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace zx::test {
namespace {

const QString kTelaCartaCte = QStringLiteral("frmmov_carta_correcao_cte");

class CartaCorrecaoCteTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        registra_telas_transporte();
        texto_retorno.clear();
        codigo_retorno = 0;
        serie_documento.clear();
        numero_documento = 0;
        executa("UPDATE CAD_EMPRESA SET SERIE_CTE = 1 WHERE CADASTRO = 1");
        carrega_dados_sessao();
        for (const auto& [codigo, descricao, grupo, nome] :
             {std::tuple{1, "PLACA DO VEICULO", "veic", "placa"},
              std::tuple{2, "LOGRADOURO DO DESTINATARIO", "enderDest", "xLgr"},
              std::tuple{3, "OBSERVACAO", "compl", "xObs"}}) {
            executa(
                "INSERT INTO CAD_CAMPOS_CARTA_CORRECAO_CTE (CADASTRO, DESCRICAO, GRUPO_CAMPO, "
                "NOME_CAMPO, TIPO_CAMPO) "
                "VALUES (" +
                std::to_string(codigo) + ", '" + descricao + "', '" + grupo + "', '" + nome +
                "', 'Varchar')");
        }
        mensagens();
    }
    void TearDown() override {
        d_.reset();
        j_.reset();
        texto_retorno.clear();
        codigo_retorno = 0;
        serie_documento.clear();
        numero_documento = 0;
        JanelaTest::TearDown();
    }

    void cte(int serie, int numero, const char* nome = "DESTINO PR LTDA",
             const QString& identificacao = {}) {
        executa(
            QStringLiteral(
                "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, "
                "DESTINATARIO, "
                "NOME_DESTINATARIO, ENDERECO_DESTINATARIO, TOTAL, IDENTIFICACAO_ARQUIVO_XML_CTE) "
                "VALUES (1, %1, %2, '2026-12-01', 'CTE Autorizada', NULL, '%3', 'RUA A', 150.5, "
                "%4)")
                .arg(serie)
                .arg(numero)
                .arg(QLatin1String(nome))
                .arg(identificacao.isEmpty()
                         ? QStringLiteral("NULL")
                         : QLatin1Char('\'') + identificacao + QLatin1Char('\''))
                .toStdString());
    }
    void carta(int serie, int numero, int seq, const char* status = "CCE Pendente") {
        executa(
            QStringLiteral(
                "INSERT INTO MOV_CARTA_CORRECAO_CTE (EMPRESA, SERIE, NUMERO, SEQ, EMISSAO, STATUS) "
                "VALUES (1, %1, %2, %3, '2026-12-02 10:00:00', '%4')")
                .arg(serie)
                .arg(numero)
                .arg(seq)
                .arg(QLatin1String(status))
                .toStdString());
        executa(QStringLiteral("INSERT INTO MOV_IT_CARTA_CORRECAO_CTE (EMPRESA, SERIE, NUMERO, "
                               "SEQ, ITEM, CAMPO_CORRECAO, "
                               "VALOR_CORRECAO) VALUES (1, %1, %2, %3, 1, 3, 'OBS %3')")
                    .arg(serie)
                    .arg(numero)
                    .arg(seq)
                    .toStdString());
    }

    Driver& abre() {
        d_.reset();
        j_ = criaTela(kTelaCartaCte);
        EXPECT_NE(j_, nullptr);
        j_->show();
        QApplication::setActiveWindow(j_.get());
        QCoreApplication::processEvents();
        d_ = std::make_unique<Driver>(j_.get());
        return *d_;
    }
    // The CT-e typed in "Número" and left.
    void escolhe(int numero) {
        d_->digita(QStringLiteral("edtnumero_cte"), QString::number(numero));
        d_->foca(QStringLiteral("edtnumero"));
    }
    void digitaGrade(const QString& texto) {
        for (const QChar c : texto) {
            if (c.unicode() < 128) {
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_A,
                                    QString(c), Qt::NoModifier);
            }
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // One correction typed: the code and Enter, the value and Enter.
    void corrige(const QString& codigo, const QString& valor) {
        QApplication::setActiveWindow(j_.get());
        auto* g = d_->controle<QTableView>(QStringLiteral("dbcarta_correcao_cte"));
        if (!g->hasFocus() && !g->isAncestorOf(QApplication::focusWidget())) {
            g->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        }
        digitaGrade(codigo);
        digitaGrade(valor);
    }
    // "Gravar" with the answers to its questions; what was said.
    QStringList grava(std::deque<bool> respostas) {
        messages().answers = std::move(respostas);
        d_->foca(QStringLiteral("btngravar"));
        d_->tecla(Qt::Key_F10);
        return mensagens();
    }
    QStringList cartas() {
        return linhas(
            QStringLiteral("SELECT SERIE, NUMERO, SEQ, STATUS FROM MOV_CARTA_CORRECAO_CTE ORDER BY "
                           "SERIE, NUMERO, SEQ"));
    }
    QStringList itens() {
        return linhas(
            QStringLiteral("SELECT SERIE, NUMERO, SEQ, ITEM, CAMPO_CORRECAO, VALOR_CORRECAO FROM "
                           "MOV_IT_CARTA_CORRECAO_CTE "
                           "ORDER BY SERIE, NUMERO, SEQ, ITEM"));
    }

    std::unique_ptr<QDialog> j_;
    std::unique_ptr<Driver> d_;
};

const QString kPerguntaEnvio = QStringLiteral(
    "Confirmação: Desejas Gerar o Arquivo XML da Carta de Correção Eletrônica do CTe?");

// Sequences count per CT-e: 1, then 2; a sequence typed beyond the next is stored as the next,
// and 0 shows the next at once. Declining the sending keeps each letter pending.
TEST_F(CartaCorrecaoCteTest, TheSequenceIsNumberedPerCte) {
    cte(1, 1234);
    cte(1, 77);
    carta(1, 77, 1);
    carta(1, 77, 2);
    carta(1, 77, 3);
    Driver& d = abre();
    EXPECT_EQ(d.focado(), QStringLiteral("edtnumero_cte"));
    EXPECT_EQ(d.texto(QStringLiteral("edtserie")), QStringLiteral("1"));
    escolhe(1234);
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("DESTINO PR LTDA"));
    EXPECT_EQ(d.texto(QStringLiteral("edtstatus")), QStringLiteral("CCE Pendente"));
    corrige(QStringLiteral("1"), QStringLiteral("abc1d23"));
    EXPECT_EQ(grava({false}), QStringList{kPerguntaEnvio});
    // The window is clean again, ready for another CT-e.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_cte")), QString());
    EXPECT_EQ(d.focado(), QStringLiteral("edtnumero_cte"));

    escolhe(1234);
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"));
    corrige(QStringLiteral("3"), QStringLiteral("segunda"));
    EXPECT_EQ(grava({false}), QStringList{kPerguntaEnvio});

    escolhe(1234);
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("0"));
    d.foca(QStringLiteral("edtemissao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("3"));
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("5"));
    d.foca(QStringLiteral("edtemissao"));
    corrige(QStringLiteral("3"), QStringLiteral("terceira"));
    EXPECT_EQ(grava({false}), QStringList{kPerguntaEnvio});

    EXPECT_EQ(
        cartas(),
        (QStringList{QStringLiteral("1|77|1|CCE Pendente"), QStringLiteral("1|77|2|CCE Pendente"),
                     QStringLiteral("1|77|3|CCE Pendente"), QStringLiteral("1|1234|1|CCE Pendente"),
                     QStringLiteral("1|1234|2|CCE Pendente"),
                     QStringLiteral("1|1234|3|CCE Pendente")}));
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT SEQ, ITEM, CAMPO_CORRECAO, VALOR_CORRECAO FROM MOV_IT_CARTA_CORRECAO_CTE "
                  "WHERE NUMERO = 1234 ORDER BY SEQ, ITEM")),
              (QStringList{QStringLiteral("1|1|1|ABC1D23"), QStringLiteral("2|1|3|SEGUNDA"),
                           QStringLiteral("3|1|3|TERCEIRA")}));
}

// Previous and next walk the letters of the CT-e shown and stop at its ends.
TEST_F(CartaCorrecaoCteTest, PreviousAndNextNeverLeaveTheCte) {
    cte(1, 1233);
    cte(1, 1234);
    cte(1, 1235);
    carta(1, 1233, 3);
    carta(1, 1234, 1);
    carta(1, 1234, 2);
    carta(1, 1235, 1);
    Driver& d = abre();
    escolhe(1234);
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtemissao"));
    const auto mostrado = [&] {
        return d.texto(QStringLiteral("edtnumero_cte")) + QLatin1Char('/') +
               d.texto(QStringLiteral("edtnumero"));
    };
    EXPECT_EQ(mostrado(), QStringLiteral("1234/1"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    const struct {
        const char* botao;
        const char* esperado;
    } passos[] = {{"btnAnterior", "1234/1"},
                  {"btnProximo", "1234/2"},
                  {"btnProximo", "1234/2"},
                  {"btnAnterior", "1234/1"}};
    for (const auto& p : passos) {
        d.clica(QString::fromLatin1(p.botao));
        EXPECT_EQ(mostrado(), QString::fromLatin1(p.esperado)) << p.botao;
    }
    EXPECT_EQ(textosColuna(d.controle<QTableView>(QStringLiteral("dbcarta_correcao_cte")), 2),
              QStringList{QStringLiteral("OBS 1")});
}

// An unknown code clears its row, a row without code is dropped, values are kept in capitals,
// and Enter on the empty last row hands over to "Gravar".
TEST_F(CartaCorrecaoCteTest, TheCorrectionGridsEntryRules) {
    cte(1, 1234);
    Driver& d = abre();
    escolhe(1234);
    auto* g = d.controle<QTableView>(QStringLiteral("dbcarta_correcao_cte"));
    corrige(QStringLiteral("99"), QStringLiteral("sem campo"));
    EXPECT_EQ(textosColuna(g, 0).join(QLatin1Char(',')).trimmed(), QString());
    corrige(QStringLiteral("2"), QStringLiteral("avenida são joão"));
    EXPECT_EQ(textosColuna(g, 1).value(0), QStringLiteral("LOGRADOURO DO DESTINATARIO"));
    corrige(QStringLiteral("1"), QStringLiteral("xyz9a87"));
    // The new empty row: Enter in its code, then Enter in its value.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
    EXPECT_EQ(grava({false}), QStringList{kPerguntaEnvio});
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("1|1234|1|1|2|AVENIDA SÃO JOÃO"),
                                    QStringLiteral("1|1234|1|2|1|XYZ9A87")}));
}

TEST_F(CartaCorrecaoCteTest, ALetterNeedsAValidDate) {
    cte(1, 1234);
    Driver& d = abre();
    escolhe(1234);
    d.foca(QStringLiteral("edtemissao"));
    d.controle<QLineEdit>(QStringLiteral("edtemissao"))->selectAll();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(grava({}),
              QStringList{QStringLiteral(
                  "Atenção: Data de Emissão da Carta de Correção Eletrônica não Informado ou "
                  "Inválido. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtemissao"));
    EXPECT_EQ(cartas(), QStringList());
}

// "Alterar" and "Excluir" refuse a letter no longer pending; a pending one goes with its rows.
TEST_F(CartaCorrecaoCteTest, OnlyAPendingLetterIsChangedOrDeleted) {
    cte(1, 1234);
    carta(1, 1234, 1, "CCE Autorizada");
    carta(1, 1234, 2);
    Driver& d = abre();
    escolhe(1234);
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtemissao"));
    const QString inicio = QStringLiteral(
        "Atenção: Carta de Correção Eletrônica com Status \"CCE Autorizada\". Somente é Possível ");
    const QString fim =
        QStringLiteral(" Carta de Correção Eletrônica com o Status \"CCE Pendente\"");
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(mensagens(), QStringList{inicio + QStringLiteral("Alterar") + fim});
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(mensagens(), QStringList{inicio + QStringLiteral("Excluir") + fim});

    d.digita(QStringLiteral("edtnumero"), QStringLiteral("2"));
    d.foca(QStringLiteral("edtemissao"));
    messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(
        m[0].contains(QStringLiteral("Desejas Realmente Excluir a Carta de Correção Eletrônica")))
        << m[0].toStdString();
    EXPECT_TRUE(m[0].contains(QStringLiteral("DESTINO PR LTDA"))) << m[0].toStdString();
    EXPECT_EQ(cartas(), QStringList{QStringLiteral("1|1234|1|CCE Autorizada")});
    EXPECT_EQ(itens(), QStringList{QStringLiteral("1|1234|1|1|3|OBS 1")});
}

// The letter lookup hands back the CT-e's series: a letter of CT-e 10 of series 2 chosen while
// the company issues series 1 attaches the new letter to series 2.
TEST_F(CartaCorrecaoCteTest, TheLookupsSeriesIsTheOneUsed) {
    cte(1, 10, "SERIE UM LTDA");
    cte(2, 10, "SERIE DOIS LTDA");
    carta(2, 10, 1);
    Driver& d = abre();
    comJanelas([&] { d.clica(QStringLiteral("sbconsulta_cte")); },
               {[](Driver& p) { p.clica(QStringLiteral("btnselecionar")); }});
    EXPECT_EQ(d.texto(QStringLiteral("edtserie")), QStringLiteral("2"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_cte")), QStringLiteral("10"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("SERIE DOIS LTDA"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"));
    corrige(QStringLiteral("3"), QStringLiteral("obs"));
    EXPECT_EQ(grava({false}), QStringList{kPerguntaEnvio});
    EXPECT_EQ(cartas(), (QStringList{QStringLiteral("2|10|1|CCE Pendente"),
                                     QStringLiteral("2|10|2|CCE Pendente")}));
}

// The rights are checked when the window first shows; after the product lookup (F2) and the
// fields' registration (F3 in the grid's code) its own title and rights are in force again; F4
// there fills the row from the field lookup.
TEST_F(CartaCorrecaoCteTest, RightsAfterChildWindowsAndTheFieldLookup) {
    confereDireitosAoMostrar(kTelaCartaCte, [] { return criaTela(kTelaCartaCte); });
    direitos(kTelaCartaCte, true, true, false);
    cte(1, 1234);
    Driver& d = abre();
    escolhe(1234);
    confereTelaAposFilho(*j_, kTelaCartaCte, Qt::Key_F2,
                         QStringLiteral("frmcons_produto_individual"));
    auto* g = d.controle<QTableView>(QStringLiteral("dbcarta_correcao_cte"));
    g->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    confereTelaAposFilho(*j_, kTelaCartaCte, Qt::Key_F3,
                         QStringLiteral("frmcad_campos_carta_correcao_cte"));
    QApplication::setActiveWindow(j_.get());
    g->setFocus(Qt::TabFocusReason);
    g->setCurrentIndex(g->model()->index(0, 0));
    QCoreApplication::processEvents();
    {
        TelaSubstituta campos(QStringLiteral("frmcons_campos_carta_correcao_cte"), 2);
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(campos.aberturas, 1);
    }
    EXPECT_EQ(textosColuna(g, 0).value(0), QStringLiteral("2"));
    EXPECT_EQ(textosColuna(g, 1).value(0), QStringLiteral("LOGRADOURO DO DESTINATARIO"));
    EXPECT_EQ(mensagens(), QStringList());
}

// Against the authority simulator: company 1 issuing CT-e in homologation with the test
// certificate, and CT-e 1234 signed, stored in the CT-e folder and authorised.
class CartaCorrecaoCteEnvioTest : public CartaCorrecaoCteTest {
protected:
    void TearDown() override {
        d_.reset();
        j_.reset();
        ambiente_.reset();
        sim_.reset();
        CartaCorrecaoCteTest::TearDown();
    }
    void inicia() {
        sim_ = std::make_unique<net::teste::Simulador>(
            std::vector<std::string>{"--schemas-cte", pastaSchemas("cte-3.00a"),
                                     "--schemas-cte-dist", pastaSchemas("cte-3.00")});
        ambiente_ = std::make_unique<fiscal::teste_config::AmbienteFiscal>();
        std::ofstream((ambiente_->programa + QStringLiteral("/ZxCTeServicos.ini")).toStdString())
            << servicos_cte_teste(sim_->Url("/ws/"));
        ambiente_->ajuste(QStringLiteral("WebServices/ArquivoCA"),
                          QString::fromStdString(net::teste::Simulador::ArquivoCA()));
        fiscal::instala_componentes_fiscais();
        executa(
            "UPDATE CAD_EMPRESA SET CNPJ_CPF = '11.222.333/0001-81', ESTADO = 'SP', AMBIENTE_CTE = "
            "'Homologação', "
            "CERTIFICADO_DIGITAL_CTE = '" +
            ambiente_->serie_empresa + "' WHERE CADASTRO = 1");
        carrega_dados_sessao();
        fiscal::configura_componente_cte();
        fiscal::componentes_fiscais().ZxCTe.WebServices().Retorno->Espera = [](unsigned) {};
        fiscal::componentes_fiscais().ZxCTe.Configuracoes().WebServices().DefineTimeOut(60000);

        fiscal::cte::TZxCTe& c = fiscal::componentes_fiscais().ZxCTe;
        c.Conhecimentos.Clear();
        fiscal::cte::Conhecimento& doc = c.Conhecimentos.Adiciona();
        auto exemplo = fiscal::cte::CTeExemplo(2);
        exemplo->ide.nCT = 1234;
        exemplo->ide.cCT = 30001234;
        exemplo->ide.tpAmb = fiscal::taHomologacao;
        exemplo->signature = fiscal::TSignature();
        exemplo->infCTeSupl = fiscal::cte::TinfCTeSupl();
        doc.CTe = std::move(*exemplo);
        doc.Assina();
        chave_ = QString::fromStdString(doc.NumID());
        const QString arquivo =
            fiscal::pasta_documentos_cte() + QLatin1Char('/') + chave_ + QStringLiteral("-cte.xml");
        {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromStdString(doc.XMLAssinado));
        }
        c.Conhecimentos.Clear();
        c.Conhecimentos.CarregaArquivo(arquivo.toStdString());
        ASSERT_TRUE(c.EnviaLoteNumero(900, false, false));
        ASSERT_EQ(c.Conhecimentos.ObtemItem(0).CTe.procCTe.cStat, 100);
        cte(1, 1234, "DESTINO PR LTDA", chave_ + QStringLiteral("-cte.xml"));
        mensagens();
    }
    std::string invalidoPeloSchema(const QString& xml, const char* xsd) {
        QTemporaryDir dir;
        const std::string arquivo = dir.path().toStdString() + "/doc.xml";
        std::ofstream(arquivo, std::ios::binary) << xml.toStdString();
        std::string saida;
        const int r = crypto::teste::Executa(
            "xmllint", {"--noout", "--schema", pastaSchemas("cte-3.00a") + "/" + xsd, arquivo},
            saida);
        return r == 0 ? std::string() : saida;
    }
    // A letter of CT-e 1234 with three corrections (under the sequence typed, if any), saved with
    // the answers given.
    QStringList cartaDeTres(std::deque<bool> respostas, int seq = 0) {
        if (!d_) {
            abre();
        }
        escolhe(1234);
        if (seq > 0) {
            d_->digita(QStringLiteral("edtnumero"), QString::number(seq));
            d_->foca(QStringLiteral("edtemissao"));
        }
        corrige(QStringLiteral("1"), QStringLiteral("abc1d23"));
        corrige(QStringLiteral("2"), QStringLiteral("rua são bento"));
        corrige(QStringLiteral("3"), QStringLiteral("entrega no fundo"));
        return grava(std::move(respostas));
    }
    QStringList resposta(int seq) {
        return linhas(
            QStringLiteral(
                "SELECT STATUS, LOTE_CCE, IDENTIFICACAO_XML, CHAR_LENGTH(PROTOCOLO_ENVIO_CCE) "
                "FROM MOV_CARTA_CORRECAO_CTE WHERE NUMERO = 1234 AND SEQ = %1")
                .arg(seq));
    }

    std::unique_ptr<net::teste::Simulador> sim_;
    std::unique_ptr<fiscal::teste_config::AmbienteFiscal> ambiente_;
    QString chave_;
};

const QString kSucesso =
    QStringLiteral("Atenção: Carta de Correção Eletrônica gerada com sucesso.");

// The three corrections go in grid order, without item numbers, in one event of the
// homologation environment valid against its schemas; the answer 135 is stored. The next
// letter declined stays pending without a batch, and sent later takes batch 2.
TEST_F(CartaCorrecaoCteEnvioTest, ALetterSentIsAuthorisedAndStoresTheAnswer) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    EXPECT_EQ(cartaDeTres({true}), (QStringList{kPerguntaEnvio, kSucesso}));
    EXPECT_EQ(resposta(1),
              QStringList{QStringLiteral("CCE Autorizada|1|") + chave_ + QStringLiteral("|15")});
    const QStringList xml =
        linhas(QStringLiteral("SELECT ARQUIVO_XML FROM MOV_CARTA_CORRECAO_CTE WHERE SEQ = 1"));
    ASSERT_EQ(xml.size(), 1);
    EXPECT_EQ(invalidoPeloSchema(xml[0], "procEventoCTe_v3.00.xsd"), "");
    const QRegularExpressionMatch ev =
        QRegularExpression(QStringLiteral("<evCCeCTe[^>]*>.*</evCCeCTe>"),
                           QRegularExpression::DotMatchesEverythingOption)
            .match(xml[0]);
    ASSERT_TRUE(ev.hasMatch()) << xml[0].toStdString();
    QString detalhe = ev.captured(0);
    if (!detalhe.startsWith(QStringLiteral("<evCCeCTe xmlns"))) {
        detalhe.replace(0, 9,
                        QStringLiteral("<evCCeCTe xmlns=\"http://www.portalfiscal.inf.br/cte\""));
    }
    EXPECT_EQ(invalidoPeloSchema(detalhe, "evCCeCTe_v3.00.xsd"), "") << detalhe.toStdString();
    EXPECT_FALSE(detalhe.contains(QStringLiteral("nroItemAlterado")));
    // The engine writes the values without accents.
    QStringList correcoes;
    const QRegularExpression correcao(QStringLiteral(
        "<grupoAlterado>([^<]*)</grupoAlterado><campoAlterado>([^<]*)</campoAlterado>"
        "<valorAlterado>([^<]*)</valorAlterado>"));
    for (auto it = correcao.globalMatch(detalhe); it.hasNext();) {
        const auto m = it.next();
        correcoes << m.captured(1) + QLatin1Char('/') + m.captured(2) + QLatin1Char('/') +
                         m.captured(3);
    }
    EXPECT_EQ(correcoes, (QStringList{QStringLiteral("veic/placa/ABC1D23"),
                                      QStringLiteral("enderDest/xLgr/RUA SAO BENTO"),
                                      QStringLiteral("compl/xObs/ENTREGA NO FUNDO")}));
    EXPECT_TRUE(xml[0].contains(QStringLiteral("<tpAmb>2</tpAmb>")));
    EXPECT_TRUE(xml[0].contains(QStringLiteral("<nSeqEvento>1</nSeqEvento>")));

    // Typed beyond the next, it is stored, and later sent, as 2.
    EXPECT_EQ(cartaDeTres({false}, 7), QStringList{kPerguntaEnvio});
    EXPECT_EQ(resposta(2), QStringList{QStringLiteral("CCE Pendente|<null>|<null>|<null>")});
    // Sent later: opened, "Alterar", saved.
    escolhe(1234);
    d_->digita(QStringLiteral("edtnumero"), QStringLiteral("2"));
    d_->foca(QStringLiteral("edtemissao"));
    d_->clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(grava({true}), (QStringList{kPerguntaEnvio, kSucesso}));
    EXPECT_EQ(resposta(2),
              QStringList{QStringLiteral("CCE Autorizada|2|") + chave_ + QStringLiteral("|15")});
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT POSITION('<nSeqEvento>2</nSeqEvento>' IN ARQUIVO_XML) > 0 "
                              "FROM MOV_CARTA_CORRECAO_CTE WHERE SEQ = 2")),
        QStringList{QStringLiteral("true")});
}

// The database refusing the answer's write: the protocol is told, never the success, and the
// letter stays pending.
TEST_F(CartaCorrecaoCteEnvioTest, AnAnswerTheDatabaseRefusesNamesTheProtocolAndIsNoSuccess) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    executa("CREATE EXCEPTION E_CARTA_CTE_TESTE 'resposta recusada pelo banco'");
    executa(
        "CREATE TRIGGER T_CARTA_CTE_TESTE FOR MOV_CARTA_CORRECAO_CTE BEFORE UPDATE AS "
        "BEGIN IF (NEW.STATUS = 'CCE Autorizada') THEN EXCEPTION E_CARTA_CTE_TESTE; END");
    const QStringList m = cartaDeTres({true});
    ASSERT_GE(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m.front(), kPerguntaEnvio);
    EXPECT_TRUE(m.join(QLatin1Char('\n')).contains(QStringLiteral("resposta recusada pelo banco")))
        << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m.back().startsWith(QStringLiteral(
        "Atenção: A Carta de Correção Eletrônica foi registrada na SEFAZ (Protocolo 1")))
        << m.back().toStdString();
    EXPECT_FALSE(m.contains(kSucesso));
    EXPECT_EQ(resposta(1), QStringList{QStringLiteral("CCE Pendente|<null>|<null>|<null>")});
}

// A letter another workstation had sent while this one saved it is not sent again.
TEST_F(CartaCorrecaoCteEnvioTest, AnAuthorisedLetterIsNotSentAgain) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    executa(
        "CREATE TRIGGER T_CARTA_CTE_TESTE FOR MOV_IT_CARTA_CORRECAO_CTE AFTER INSERT AS "
        "BEGIN UPDATE MOV_CARTA_CORRECAO_CTE SET STATUS = 'CCE Autorizada' WHERE EMPRESA = "
        "NEW.EMPRESA "
        "AND SERIE = NEW.SERIE AND NUMERO = NEW.NUMERO AND SEQ = NEW.SEQ; END");
    EXPECT_EQ(cartaDeTres({true}),
              QStringList{QStringLiteral(
                  "Atenção: A Carta de Correção do CTe já se encontra Autorizada. Verifique...")});
    EXPECT_EQ(resposta(1), QStringList{QStringLiteral("CCE Autorizada|<null>|<null>|<null>")});
}

// A CT-e whose XML file is missing: the file's error is told and the letter stays pending.
TEST_F(CartaCorrecaoCteEnvioTest, AMissingCteFileIsToldAndTheLetterStaysPending) {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    inicia();
    cte(1, 1235, "OUTRO LTDA",
        QStringLiteral("35261211222333000181570010000012351300012350-cte.xml"));
    abre();
    escolhe(1235);
    corrige(QStringLiteral("3"), QStringLiteral("obs"));
    const QStringList m = grava({true});
    ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m[0], kPerguntaEnvio);
    EXPECT_TRUE(m[1].startsWith(
        QStringLiteral("Atenção: O Sistema Encontrou Problemas ao Enviar a Carta de Correção "
                       "Eletrônica do CTe. Verifique...\r\rMotivo..: Arquivo não encontrado")))
        << m[1].toStdString();
    EXPECT_EQ(cartas(), QStringList{QStringLiteral("1|1235|1|CCE Pendente")});
}

}  // namespace
}  // namespace zx::test
