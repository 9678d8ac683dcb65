// The CT-e window's parties and insurer: codes typed and chosen through the lookups, the person's
// columns copied (cut to the CT-e's sizes), the taker in step with the party named as taker, the
// blocked customer, the recipient's checks after "Consulta", the service type and the insurer.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"
#include "transport/umov_conhecimento_transporte.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTimer>

#include <memory>
#include <string>

namespace zx::test {
namespace {

using transporte::Tfrmmov_conhecimento_transporte;

// 60 characters: ten more than the CT-e keeps of a street.
const char* const kRuaLongaParticipante =
    "AVENIDA DOUTOR JOSE BONIFACIO COUTINHO NOGUEIRA DE ALMEIDA 1";

// The person registration as a stand-in: records the person and switches it was opened with and
// leaves `deixa` chosen.
struct CadastroPessoaParticipante {
    explicit CadastroPessoaParticipante(int deixa) {
        registerScreen(QStringLiteral("frmcad_pessoa"),
                       [this, deixa](QWidget* pai) -> std::unique_ptr<QDialog> {
                           auto d = std::make_unique<QDialog>(pai);
                           d->setObjectName(QStringLiteral("frmcad_pessoa"));
                           ++aberturas;
                           recebido = cliente_selecionado;
                           chaves = cadastra_fornecedor || altera_fornecedor ||
                                    cadastra_transportadora || altera_transportadora;
                           cliente_selecionado = deixa;
                           QTimer::singleShot(0, d.get(), &QDialog::reject);
                           return d;
                       });
    }
    ~CadastroPessoaParticipante() { unregisterScreen(QStringLiteral("frmcad_pessoa")); }
    int aberturas = 0;
    int recebido = -1;
    bool chaves = true;
};

class ConhecimentoTransporteParticipantesTest : public GeraCteTest {
protected:
    void SetUp() override {
        GeraCteTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        for (const char* sql : {
                 "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (3509502, "
                 "'CAMPINAS', 'SP', 1058)",
                 "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (3304557, "
                 "'RIO DE JANEIRO', 'RJ', "
                 "1058)",
                 "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (3106200, "
                 "'BELO HORIZONTE', 'MG', "
                 "1058)",
                 "UPDATE CAD_CIDADE SET PAIS = 1058 WHERE CADASTRO = 3550308",
                 "UPDATE OR INSERT INTO CAD_PAIS (CADASTRO, NOME) VALUES (1058, 'BRASIL')",
                 "UPDATE OR INSERT INTO CAD_PAIS (CADASTRO, NOME) VALUES (1600, 'CHINA')",
                 "UPDATE CAD_NATUREZA_OPERACAO SET TRIBUTO_ICMS = '000' WHERE EMPRESA = 1 AND "
                 "CADASTRO = '5.353.01'",
                 "UPDATE OR INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
                 "TRIBUTO_ICMS) "
                 "VALUES (1, '6.353.01', 'TRANSPORTE INTERESTADUAL', '000')",
             }) {
            executa(sql);
        }
        pessoa(501,
               "'MÓVEIS SÃO JOSÉ LTDA', 'SÃO JOSÉ', 'RUA DAS FLORES', '10', 'CENTRO', '01001-000', "
               "3550308, "
               "'11.444.777/0001-61', '110.042.490.114', 'CONTRIBUINTE', '(11) 3333-4444', NULL, "
               "'1', '1'");
        pessoa(
            502,
            std::string("'LOJA DE CAMPINAS LTDA', 'LOJA CAMPINAS', '") + kRuaLongaParticipante +
                "', '2000', 'CAMBUÍ', '13024-000', 3509502, '22.333.444/0001-81', NULL, 'ISENTO', "
                "'(19) 3232-0000', NULL, '2', '1'");
        executa(
            "UPDATE CAD_PESSOA SET CLI_LOCAL_ENTREGA = 'DEPÓSITO CENTRAL', CLI_ENDERECO_ENTREGA = "
            "'RUA DO PORTO', "
            "CLI_NUMERO_ENDERECO_ENTREGA = '5', CLI_BAIRRO_ENTREGA = 'GAMBOA', CLI_CEP_ENTREGA = "
            "'20220-000', "
            "CLI_CIDADE_ENTREGA = 3304557, CLI_CNPJ_CPF_LOCAL_ENTREGA = '33.444.555/0001-81' WHERE "
            "CADASTRO = 502");
        pessoa(
            503,
            "'COMERCIAL BLOQUEADA LTDA', NULL, 'RUA DOIS', '20', 'CENTRO', '01001-000', 3550308, "
            "'44.555.666/0001-81', '110.042.490.114', 'CONTRIBUINTE', NULL, NULL, '1', '2'");
        executa(
            "UPDATE CAD_PESSOA SET CLI_MOTIVO_CLIENTE_BLOQUEADO = 'CHEQUES DEVOLVIDOS' WHERE "
            "CADASTRO = 503");
        pessoa(504,
               "'SEM ENDERECO LTDA', NULL, NULL, '30', 'CENTRO', '01001-000', 3550308, "
               "'55.666.777/0001-81', NULL, "
               "'ISENTO', NULL, NULL, '1', '1'");
        pessoa(505,
               "'ENDERECO NOVO LTDA', NULL, 'RUA NOVA', '40', 'CENTRO', '01001-000', 3550308, "
               "'66.777.888/0001-81', NULL, "
               "'ISENTO', NULL, NULL, '1', '1'");
        pessoa(
            506,
            "'SHANGHAI IMPORT CO', NULL, 'NANJING ROAD', '88', 'HUANGPU', NULL, NULL, NULL, NULL, "
            "'NÃO CONTRIBUINTE', NULL, 1600, '1', '1'");
        pessoa(
            507,
            "'SEGURADORA BRASILEIRA S.A.', NULL, 'RUA TRES', '1', 'CENTRO', '01001-000', 3550308, "
            "'77.888.999/0001-81', NULL, 'CONTRIBUINTE', NULL, NULL, '1', '1'");
        pessoa(508,
               "'MINEIRA DISTRIBUIDORA LTDA', NULL, 'RUA MG', '8', 'CENTRO', '30130-000', 3106200, "
               "'88.999.000/0001-81', '062.307.904.0081', 'CONTRIBUINTE', NULL, NULL, '1', '1'");
        empresa(
            "ESTADO = 'SP', SERIE_CTE = 1, FORMA_PAGAMENTO_CTE = 'A Pagar', PRODUTO_PADRAO_CTE = "
            "'MÓVEIS', "
            "SERIE_NOTA_FISCAL_VENDA = 2, TOMADOR_CTE = 'Remetente', REMETENTE_PADRAO_CTE = 501, "
            "CONSULTA_HISTORICO_CLIENTE = '1', UTILIZA_NFE = '1', CFOP_CTE_INTERNA = NULL, "
            "CFOP_CTE_EXTERNA = NULL");
        numero_documento = 0;
        serie_documento.clear();
        mensagens();
        abre();
    }
    void TearDown() override {
        d.reset();
        j.reset();
        numero_documento = 0;
        serie_documento.clear();
        cliente_selecionado = 0;
        GeraCteTest::TearDown();
    }

    void pessoa(int codigo, const std::string& valores) {
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, FANTASIA, ENDERECO, NUMERO_ENDERECO, BAIRRO, "
            "CEP, CIDADE, "
            "CNPJ_CPF, IE_RG, TIPO_IE, FONE_01, PAIS, CONSUMIDOR_FINAL, "
            "CLI_BLOQUEAR_VENDA_CREDIARIO, TIPO_CLIENTE) "
            "VALUES (" +
            std::to_string(codigo) + ", " + valores + ", '2')");
    }
    void abre() {
        d.reset();
        j = std::make_unique<Tfrmmov_conhecimento_transporte>();
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        d = std::make_unique<Driver>(j.get());
    }
    QString coluna(const std::string& nome) {
        const db::Field& f = j->cabecalho().fieldByName(nome);
        return f.isNull() ? QString() : f.asString();
    }
    // The party's code and its fifteen columns, joined by '|'.
    QString participante(const char* papel) {
        QStringList l{coluna(papel)};
        for (const char* c : {"NOME_", "FANTASIA_", "ENDERECO_", "NUMERO_ENDERECO_", "BAIRRO_",
                              "CEP_", "CIDADE_", "NOME_CIDADE_", "ESTADO_", "CNPJ_CPF_", "IE_RG_",
                              "TIPO_IE_", "FONE_", "PAIS_", "NOME_PAIS_"}) {
            l << coluna(std::string(c) + papel);
        }
        return l.join(QLatin1Char('|'));
    }
    // A choice in one of the window's lists, as the user makes it.
    void escolhe(const QString& lista, const QString& texto) {
        auto* c = d->controle<QComboBox>(lista);
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        d->foca(lista);
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
        QCoreApplication::processEvents();
    }
    // A code typed into a party's field (on its tab) and the field left; nothing typed empties it.
    void digitaCodigo(const QString& campo, const QString& codigo) {
        j->focaCampo(campo);
        d->digita(campo, codigo);
        if (codigo.isEmpty()) {
            d->tecla(Qt::Key_Backspace);
        }
        d->foca(QStringLiteral("edtproduto_predominante"));
    }
    bool abaVisivel(const char* aba) {
        return j->abas()->isTabVisible(
            j->abas()->indexOf(j->findChild<QWidget*>(QString::fromLatin1(aba))));
    }

    std::unique_ptr<Tfrmmov_conhecimento_transporte> j;
    std::unique_ptr<Driver> d;
};

const QString kRemetenteParticipante = QStringLiteral(
    "501|MÓVEIS SÃO JOSÉ LTDA|SÃO JOSÉ|RUA DAS FLORES|10|CENTRO|01001-000|3550308|SAO "
    "PAULO|SP|11.444.777/0001-61|"
    "110.042.490.114|CONTRIBUINTE|(11) 3333-4444|1058|BRASIL");
const QString kVazioParticipante = QStringLiteral("|||||||||||||||");

// A new CT-e takes the company's default sender whole, and the company's taker "Remetente"
// follows it; the recipient typed fills its columns and delivery place, its street cut to the
// CT-e's fifty characters, and the CT-e stores them; the shown registration is the exempt's
// word.
TEST_F(ConhecimentoTransporteParticipantesTest, TypedPartiesCopyThePersonCutToTheColumns) {
    EXPECT_EQ(participante("REMETENTE"), kRemetenteParticipante);
    EXPECT_EQ(coluna("TIPO_TOMADOR"), QStringLiteral("Remetente"));
    EXPECT_EQ(participante("TOMADOR"), kRemetenteParticipante);
    EXPECT_EQ(coluna("CONSUMIDOR_FINAL"), QStringLiteral("1"));

    digitaCodigo(QStringLiteral("edtdestinatario"), QStringLiteral("502"));
    EXPECT_EQ(participante("DESTINATARIO"),
              QStringLiteral("502|LOJA DE CAMPINAS LTDA|LOJA CAMPINAS|") +
                  QString::fromLatin1(kRuaLongaParticipante).left(50) +
                  QStringLiteral("|2000|CAMBUÍ|13024-000|3509502|CAMPINAS|SP|22.333.444/"
                                 "0001-81||ISENTO|(19) 3232-0000|"
                                 "1058|BRASIL"));
    QStringList entrega;
    for (const char* c : {"LOCAL_ENTREGA", "ENDERECO_ENTREGA", "NUMERO_ENDERECO_ENTREGA",
                          "BAIRRO_ENTREGA", "CEP_ENTREGA", "CIDADE_ENTREGA", "NOME_CIDADE_ENTREGA",
                          "ESTADO_ENTREGA", "CNPJ_CPF_ENTREGA"}) {
        entrega << coluna(c);
    }
    EXPECT_EQ(entrega.join(QLatin1Char('|')),
              QStringLiteral("DEPÓSITO CENTRAL|RUA DO PORTO|5|GAMBOA|20220-000|3304557|"
                             "RIO DE JANEIRO|RJ|33.444.555/0001-81"));
    // The recipient is no taker here: the taker stays the sender, its final-consumer flag too.
    EXPECT_EQ(coluna("TOMADOR"), QStringLiteral("501"));
    EXPECT_EQ(coluna("CONSUMIDOR_FINAL"), QStringLiteral("1"));
    EXPECT_EQ(d->texto(QStringLiteral("edtie_rg_destinatario")), QStringLiteral("ISENTO"));
    EXPECT_EQ(d->texto(QStringLiteral("edtnome_destinatario")),
              QStringLiteral("LOJA DE CAMPINAS LTDA"));

    // Stored as shown: the cut street fits its column.
    d->digita(QStringLiteral("edtprevisao_entrega"), QStringLiteral("20/12/2026"));
    d->digita(QStringLiteral("edtnatureza_operacao"), QStringLiteral("535301"));
    d->foca(QStringLiteral("edtproduto_predominante"));
    j->cabecalho().fieldByName("UNIDADE_NOTA_FISCAL").setValue("KG");
    messages().answers = {true, false};
    d->foca(QStringLiteral("btngravar"));
    d->tecla(Qt::Key_F10);
    QCoreApplication::processEvents();
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT DESTINATARIO, ENDERECO_DESTINATARIO, NOME_CIDADE_ENTREGA, TOMADOR, "
            "CNPJ_CPF_TOMADOR FROM MOV_CONHECIMENTO_TRANSPORTE")),
        QStringList{QStringLiteral("502|") + QString::fromLatin1(kRuaLongaParticipante).left(50) +
                    QStringLiteral("|RIO DE JANEIRO|501|11.444.777/0001-61")});
}

// The recipient chosen while the taker is "Destinatário" fills both, the taker's final-consumer
// flag with it; the list keeps the taker in step with the party it names, "Outro" clears it and
// shows its tab; an unknown sender code empties the sender and leaves the taker as it was;
// clearing the recipient empties its columns and the final-consumer flag.
TEST_F(ConhecimentoTransporteParticipantesTest, TheTakerFollowsThePartyItNames) {
    escolhe(QStringLiteral("cbtipo_tomador"), QStringLiteral("Destinatário"));
    EXPECT_EQ(participante("TOMADOR"), kVazioParticipante);
    digitaCodigo(QStringLiteral("edtdestinatario"), QStringLiteral("502"));
    const QString destinatario = participante("DESTINATARIO");
    EXPECT_TRUE(destinatario.startsWith(QStringLiteral("502|LOJA DE CAMPINAS LTDA|")));
    EXPECT_EQ(participante("TOMADOR"), destinatario);
    EXPECT_EQ(coluna("CONSUMIDOR_FINAL"), QStringLiteral("2"));
    EXPECT_EQ(d->texto(QStringLiteral("edtie_rg_tomador")), QStringLiteral("ISENTO"));

    struct Caso {
        const char* tipo;
        QString tomador;
        bool aba;
    };
    const Caso casos[] = {
        {"Remetente", kRemetenteParticipante, false}, {"Outro", kVazioParticipante, true},
        {"Destinatário", destinatario, false},        {"Recebedor", kVazioParticipante, false},
        {"Remetente", kRemetenteParticipante, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        escolhe(QStringLiteral("cbtipo_tomador"), QString::fromUtf8(c.tipo));
        EXPECT_EQ(coluna("TIPO_TOMADOR"), QString::fromUtf8(c.tipo));
        EXPECT_EQ(participante("TOMADOR"), c.tomador);
        EXPECT_EQ(abaVisivel("tstomador"), c.aba);
    }

    digitaCodigo(QStringLiteral("edtremetente"), QStringLiteral("999"));
    EXPECT_EQ(participante("REMETENTE"), kVazioParticipante);
    EXPECT_EQ(d->texto(QStringLiteral("edtnome_remetente")), QString());
    EXPECT_EQ(participante("TOMADOR"), kRemetenteParticipante);

    digitaCodigo(QStringLiteral("edtdestinatario"), QString());
    EXPECT_EQ(participante("DESTINATARIO"), kVazioParticipante);
    EXPECT_EQ(coluna("LOCAL_ENTREGA") + coluna("CIDADE_ENTREGA") + coluna("CNPJ_CPF_ENTREGA"),
              QString());
    EXPECT_EQ(coluna("CONSUMIDOR_FINAL"), QString());
    EXPECT_EQ(d->texto(QStringLiteral("edtie_rg_destinatario")), QString());
    EXPECT_EQ(mensagens(), QStringList());
}

// A blocked customer is told once with its reason, also when it is the taker as well, and is
// taken; as sender it is not told, as the taker that follows the sender it is.
TEST_F(ConhecimentoTransporteParticipantesTest, ABlockedCustomerIsToldOnceAndTaken) {
    const QString bloqueado =
        QStringLiteral("Atenção: Cliente Bloqueado. Motivo: \r\rCHEQUES DEVOLVIDOS");
    struct Caso {
        const char* tomador;
        const char* campo;
        const char* coluna;
        QStringList ditas;
    };
    const Caso casos[] = {
        {"Remetente", "edtdestinatario", "DESTINATARIO", {bloqueado}},
        {"Destinatário", "edtdestinatario", "DESTINATARIO", {bloqueado}},
        {"Outro", "edttomador", "TOMADOR", {bloqueado}},
        {"Destinatário", "edtremetente", "REMETENTE", {}},
        {"Remetente", "edtremetente", "REMETENTE", {bloqueado}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tomador) + " " + c.campo);
        d->clica(QStringLiteral("btnlimpar"));
        escolhe(QStringLiteral("cbtipo_tomador"), QString::fromUtf8(c.tomador));
        mensagens();
        digitaCodigo(QString::fromLatin1(c.campo), QStringLiteral("503"));
        EXPECT_EQ(mensagens(), c.ditas);
        EXPECT_EQ(coluna(c.coluna), QStringLiteral("503"));
    }
}

// "Consulta" beside the recipient: the lookup seeded with the name shown and listing customers,
// suppliers and agreements; the financial situation asked when the company looks at it (going
// on only on its "ok"); then, for the NF-e, what the registration lacks (not the CNPJ of a
// foreign recipient), the registration opened on the person and the person it leaves taken.
TEST_F(ConhecimentoTransporteParticipantesTest, TheRecipientChosenThroughTheLookupIsChecked) {
    const QString falta = QStringLiteral(
        "Atenção: Os seguintes dados não foram encontrados no cadastro do cliente. \r\r - "
        "Endereço\r\r"
        "Por favor, cadastre estes dados para utilizar este cliente na NFe.");
    struct Caso {
        const char* nome;
        int escolhido;
        bool historico;
        QString situacao;  // the financial situation's answer
        int situacoes;     // times it opened
        QStringList ditas;
        int cadastros;     // times the person registration opened
        const char* fica;  // the recipient after it all
    };
    const Caso casos[] = {
        {"sem endereço", 504, false, {}, 0, {falta}, 1, "505"},
        {"situação ok, sem endereço", 504, true, QStringLiteral("ok"), 1, {falta}, 1, "505"},
        {"situação recusada", 504, true, QString(), 1, {}, 0, "504"},
        {"estrangeiro sem cnpj", 506, false, {}, 0, {}, 0, "506"},
        {"completo", 502, true, QStringLiteral("ok"), 1, {}, 0, "502"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        empresa(std::string("UTILIZA_NFE = '2', CONSULTA_HISTORICO_CLIENTE = '") +
                (c.historico ? "2" : "1") + "'");
        d->clica(QStringLiteral("btnlimpar"));
        digitaCodigo(QStringLiteral("edtdestinatario"), QStringLiteral("502"));
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), c.escolhido);
        TelaSubstituta situacao(QStringLiteral("frmcons_situacao_financeira_cliente"), 0,
                                c.situacao);
        CadastroPessoaParticipante cadastro(505);
        consulta_clientes = consulta_fornecedores = consulta_convenios = false;
        consulta_transportadoras = true;
        mensagens();
        d->clica(QStringLiteral("sbdestinatario"));
        QCoreApplication::processEvents();
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("LOJA DE CAMPINAS LTDA"));
        EXPECT_TRUE(consulta_clientes && consulta_fornecedores && consulta_convenios &&
                    !consulta_transportadoras);
        EXPECT_EQ(situacao.aberturas, c.situacoes);
        EXPECT_EQ(mensagens(), c.ditas);
        EXPECT_EQ(cadastro.aberturas, c.cadastros);
        if (c.cadastros > 0) {
            EXPECT_EQ(cadastro.recebido, c.escolhido);
            EXPECT_FALSE(cadastro.chaves);
        }
        EXPECT_EQ(coluna("DESTINATARIO"), QString::fromLatin1(c.fica));
        EXPECT_EQ(cliente_selecionado, 0);
    }
}

// The other parties' lookups, F4 and the buttons alike, take the chosen person and list
// customers, suppliers and agreements (the insurer customers and suppliers); F3 opens the
// person registration on the field's code with the supplier and carrier switches off.
TEST_F(ConhecimentoTransporteParticipantesTest, LookupsAndRegistrationOfEachParty) {
    escolhe(QStringLiteral("cbtipo_tomador"), QStringLiteral("Outro"));
    escolhe(QStringLiteral("cbtipo_servico_cte"), QStringLiteral("Redespacho"));
    struct Caso {
        const char* campo;
        bool botao;
        int escolhido;
        const char* coluna;
        const char* nome;
        bool convenios;
    };
    const Caso casos[] = {
        {"remetente", true, 508, "REMETENTE", "NOME_REMETENTE", true},
        {"expedidor", false, 502, "EXPEDIDOR", "NOME_EXPEDIDOR", true},
        {"recebedor", true, 505, "RECEBEDOR", "NOME_RECEBEDOR", true},
        {"tomador", false, 503, "TOMADOR", "NOME_TOMADOR", true},
        {"seguradora", true, 507, "SEGURADORA", "NOME_SEGURADORA", false},
        {"seguradora", false, 999, "SEGURADORA", "NOME_SEGURADORA", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + (c.botao ? " botão" : " F4") + " " +
                     std::to_string(c.escolhido));
        const QString campo = QStringLiteral("edt") + QString::fromLatin1(c.campo);
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), c.escolhido);
        consulta_convenios = !c.convenios;
        j->focaCampo(campo);
        d->foca(campo);
        if (c.botao) {
            d->clica(QStringLiteral("sb") + QString::fromLatin1(c.campo));
        } else {
            d->tecla(Qt::Key_F4);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_TRUE(consulta_clientes && consulta_fornecedores);
        EXPECT_EQ(consulta_convenios, c.convenios);
        const QString nome =
            linhas(QStringLiteral("SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = ") +
                   QString::number(c.escolhido))
                .value(0);
        EXPECT_EQ(coluna(c.coluna), nome.isEmpty() ? QString() : QString::number(c.escolhido));
        EXPECT_EQ(coluna(c.nome), nome);
        mensagens();

        CadastroPessoaParticipante cadastro(0);
        cadastra_transportadora = altera_fornecedor = true;
        j->focaCampo(campo);
        d->foca(campo);
        d->tecla(Qt::Key_F3);
        QCoreApplication::processEvents();
        EXPECT_EQ(cadastro.aberturas, 1);
        EXPECT_EQ(cadastro.recebido, nome.isEmpty() ? 0 : c.escolhido);
        EXPECT_FALSE(cadastro.chaves);
    }
    // The insurer typed: the person's name, or nothing for a code no person has.
    digitaCodigo(QStringLiteral("edtseguradora"), QStringLiteral("507"));
    EXPECT_EQ(coluna("SEGURADORA") + QLatin1Char('|') + coluna("NOME_SEGURADORA"),
              QStringLiteral("507|SEGURADORA BRASILEIRA S.A."));
    digitaCodigo(QStringLiteral("edtseguradora"), QStringLiteral("998"));
    EXPECT_EQ(coluna("SEGURADORA") + QLatin1Char('|') + coluna("NOME_SEGURADORA"),
              QStringLiteral("|"));
}

// A stored CT-e shown read-only: the lookups of parties and insurer open nothing and change
// nothing, by button or F4.
TEST_F(ConhecimentoTransporteParticipantesTest, AReadOnlyCteLooksNothingUp) {
    grava_cte(1, {{"REMETENTE", 501}, {"DESTINATARIO", 502}, {"TIPO_SERVICO_CTE", "Redespacho"}},
              {});
    if (banco().inTransaction()) {
        banco().defaultTransaction().commit();
    }
    d->digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d->foca(QStringLiteral("edtnome_remetente"));
    ASSERT_TRUE(d->habilitado(QStringLiteral("btnalterar")));
    TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 508);
    for (const char* nome : {"remetente", "destinatario", "expedidor", "recebedor", "seguradora"}) {
        SCOPED_TRACE(nome);
        d->clica(QStringLiteral("sb") + QString::fromLatin1(nome));
        j->focaCampo(QStringLiteral("edt") + QString::fromLatin1(nome));
        d->foca(QStringLiteral("edt") + QString::fromLatin1(nome));
        d->tecla(Qt::Key_F4);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(consulta.aberturas, 0);
    EXPECT_EQ(coluna("REMETENTE") + QLatin1Char('|') + coluna("DESTINATARIO"),
              QStringLiteral("501|502"));
    EXPECT_EQ(j->cabecalho().changeCount(), 0);
}

// Leaving a redispatch for "Normal" clears the dispatcher, the receiver and the previous
// document's key, and hides their tab; another kind of service keeps them.
TEST_F(ConhecimentoTransporteParticipantesTest, ServiceTypeBackToNormalClearsTheRedispatch) {
    escolhe(QStringLiteral("cbtipo_servico_cte"), QStringLiteral("Redespacho"));
    ASSERT_TRUE(abaVisivel("tsredespacho"));
    digitaCodigo(QStringLiteral("edtexpedidor"), QStringLiteral("502"));
    digitaCodigo(QStringLiteral("edtrecebedor"), QStringLiteral("505"));
    const QString chave = QString::fromStdString(chave_cte_teste(57, "44555666000181", 9));
    j->focaCampo(QStringLiteral("edtchave_acesso_doc_anterior"));
    d->digita(QStringLiteral("edtchave_acesso_doc_anterior"), chave);
    d->foca(QStringLiteral("edtproduto_predominante"));
    EXPECT_EQ(coluna("EXPEDIDOR") + QLatin1Char('|') + coluna("RECEBEDOR") + QLatin1Char('|') +
                  coluna("CHAVE_ACESSO_DOC_ANTERIOR"),
              QStringLiteral("502|505|") + chave);

    escolhe(QStringLiteral("cbtipo_servico_cte"), QStringLiteral("Subcontratação"));
    EXPECT_EQ(coluna("EXPEDIDOR") + QLatin1Char('|') + coluna("RECEBEDOR"),
              QStringLiteral("502|505"));

    escolhe(QStringLiteral("cbtipo_servico_cte"), QStringLiteral("Normal"));
    EXPECT_FALSE(abaVisivel("tsredespacho"));
    EXPECT_EQ(participante("EXPEDIDOR"), kVazioParticipante);
    EXPECT_EQ(participante("RECEBEDOR"), kVazioParticipante);
    EXPECT_EQ(coluna("CHAVE_ACESSO_DOC_ANTERIOR"), QString());
    EXPECT_EQ(coluna("REMETENTE"), QStringLiteral("501"));
}

// The recipient brings the company's CT-e nature: the internal one within the sender's state,
// the external one across; none when the company names neither.
TEST_F(ConhecimentoTransporteParticipantesTest, TheRecipientBringsTheCompanysNature) {
    struct Caso {
        const char* cfops;
        const char* destinatario;
        const char* natureza;
    };
    const Caso casos[] = {
        {"CFOP_CTE_INTERNA = '5.353.01', CFOP_CTE_EXTERNA = '6.353.01'", "502", "5.353.01"},
        {"CFOP_CTE_INTERNA = '5.353.01', CFOP_CTE_EXTERNA = '6.353.01'", "508", "6.353.01"},
        {"CFOP_CTE_INTERNA = NULL, CFOP_CTE_EXTERNA = NULL", "508", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.destinatario);
        empresa(c.cfops);
        d->clica(QStringLiteral("btnlimpar"));
        digitaCodigo(QStringLiteral("edtdestinatario"), QString::fromLatin1(c.destinatario));
        EXPECT_EQ(coluna("NATUREZA_OPERACAO"), QString::fromLatin1(c.natureza));
    }
}

}  // namespace
}  // namespace zx::test
