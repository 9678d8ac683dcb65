// Freight bills received through their window: the ICMS proposed from rate and base, the checks of
// the save, a carrier's bill number entered once (typed, or stored meanwhile by another
// workstation), the carrier, tax-number and chart-of-accounts checks, deletion and the lookup.
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
#include "platform/db/connection.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <memory>
#include <string>

namespace zx::test {
namespace {

const QString kTela = QStringLiteral("frmmov_conhecimento_frete");
constexpr int kOutraTransportadora = 34;
const QString kDuplicado = QStringLiteral(
    "Atenção: O Referido Conhecimento de Frete já se encontra Lançada no Sistema. Verifique...\r"
    "Nº Conhecimento Frete ==>  CTE-100\rTransportadora             ==>  TRANSPORTADORA LONGE");

class ConhecimentoFreteTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_TRANSPORTADORA) VALUES (34, 'TRANSPORTADORA PERTO', '2')");
        executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                "VALUES (1, '02.00.00.00.000', 'DESPESAS', 'Sintético', 'Despesa')");
        executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                "VALUES (1, '02.01.01.01.003', 'FRETES', 'Analítico', 'Despesa')");
        // The next bill of the company is number 7.
        while (consulta_proximo_codigo(banco(), QStringLiteral("MOV_CONHECIMENTO_FRETE_001")) < 7) {
            gera_proximo_codigo(banco(), QStringLiteral("MOV_CONHECIMENTO_FRETE_001"));
        }
        numero_documento = 0;
        mensagens();
    }
    void TearDown() override {
        numero_documento = 0;
        ContasPagarTest::TearDown();
    }

    // Bill `numero` of `transportadora` under the carrier's bill number `conhecimento`.
    void conhecimentoGravado(int numero, int transportadora, const char* conhecimento) {
        executa("INSERT INTO MOV_CONHECIMENTO_FRETE (EMPRESA, NUMERO, TRANSPORTADORA, CNPJ_CPF_TRANSPORTADORA, "
                "NUMERO_CONHECIMENTO_FRETE, EMISSAO, ALIQUOTA_ICMS, BASE_ICMS, VALOR_ICMS, VALOR_FRETE, PLANO_CONTAS, "
                "STATUS) VALUES (1, " +
                std::to_string(numero) + ", " + std::to_string(transportadora) + ", '11.222.333/0001-81', '" +
                conhecimento + "', DATE '2024-06-10', 12, 500, 60, 500, '02.01.01.01.003', 'Pendente')");
    }

    static std::unique_ptr<QDialog> abre() {
        auto j = criaTela(kTela);
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // Everything but the values: carrier 31, a CNPJ, date, bill number and the freight account.
    static void digitaCabecalho(Driver& d, const QString& conhecimento = QStringLiteral("CTE-200")) {
        d.digita(QStringLiteral("edttransportadora"), QStringLiteral("31"));
        d.digita(QStringLiteral("edtcnpj_cpf_transportadora"), QStringLiteral("11222333000181"));
        d.digita(QStringLiteral("edtemissao"), QStringLiteral("20/06/2024"));
        d.digita(QStringLiteral("edtnumero_conhecimento_frete"), conhecimento);
        d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("02.01.01.01.003"));
    }
    static void digitaValores(Driver& d, const QString& aliquota, const QString& base, const QString& frete) {
        d.digita(QStringLiteral("edtaliquota_icms"), aliquota);
        d.digita(QStringLiteral("edtbase_icms"), base);
        d.digita(QStringLiteral("edtvalor_frete"), frete);
        d.foca(QStringLiteral("edtplano_contas"));
    }
    static void grava(Driver& d) {
        comJanelas([&d] {
            d.foca(QStringLiteral("btngravar"));
            d.tecla(Qt::Key_F10);
            QCoreApplication::processEvents();
        });
    }
    QStringList conhecimentos() {
        return linhas(QStringLiteral(
            "SELECT NUMERO, TRANSPORTADORA, CNPJ_CPF_TRANSPORTADORA, NUMERO_CONHECIMENTO_FRETE, ALIQUOTA_ICMS, "
            "BASE_ICMS, VALOR_ICMS, VALOR_FRETE, PLANO_CONTAS, STATUS FROM MOV_CONHECIMENTO_FRETE ORDER BY NUMERO"));
    }
};

// The ICMS value is proposed as base / 100 x rate with two decimals whenever rate or base is left,
// over a value typed by hand, and stored with the bill under the generator's number.
TEST_F(ConhecimentoFreteTest, TheIcmsValueIsProposedFromRateAndBaseAndStored) {
    struct Caso {
        QString aliquota;
        QString base;
        QString proposto;  // what the ICMS value shows
        QString gravado;   // the row stored
    };
    const Caso casos[] = {
        {QStringLiteral("12"), QStringLiteral("1000,00"), QStringLiteral("120,00"),
         QStringLiteral("7|31|11.222.333/0001-81|CTE-200|12|1000|120|250|02.01.01.01.003|Pendente")},
        {QStringLiteral("17"), QStringLiteral("33,33"), QStringLiteral("5,67"),
         QStringLiteral("7|31|11.222.333/0001-81|CTE-200|17|33.33|5.67|250|02.01.01.01.003|Pendente")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aliquota.toStdString());
        executa("DELETE FROM MOV_CONHECIMENTO_FRETE");
        auto j = abre();
        Driver d(j.get());
        digitaCabecalho(d);
        d.digita(QStringLiteral("edtvalor_icms"), QStringLiteral("99,99"));  // typed first: overwritten
        digitaValores(d, c.aliquota, c.base, QStringLiteral("250,00"));
        EXPECT_EQ(d.texto(QStringLiteral("edtvalor_icms")), c.proposto);
        grava(d);
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_EQ(conhecimentos(), QStringList{c.gravado});
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("8")) << "a new bill after it";
        j->reject();
        executa("SET GENERATOR MOV_CONHECIMENTO_FRETE_001 TO 6");
    }
}

// A bill exempt from ICMS, or lacking any required value, is refused with the field's message and
// nothing is stored.
TEST_F(ConhecimentoFreteTest, EveryRequiredValueMustBeAboveZero) {
    struct Caso {
        QString aliquota, base, icms, frete;
        QString mensagem;
    };
    const QString fim = QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...");
    const Caso casos[] = {
        {QStringLiteral("0"), QStringLiteral("1000"), QStringLiteral("10"), QStringLiteral("250"),
         QStringLiteral("Atenção Exclusão: Alíquota de Icms") + fim},
        {QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("250"),
         QStringLiteral("Atenção Exclusão: Base de Icms") + fim},
        {QStringLiteral("12"), QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("250"),
         QStringLiteral("Atenção Exclusão: Valor do Icms") + fim},
        {QStringLiteral("12"), QStringLiteral("1000"), QStringLiteral("120"), QStringLiteral("0"),
         QStringLiteral("Atenção Exclusão: Valor do Frete") + fim},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        auto j = abre();
        Driver d(j.get());
        digitaCabecalho(d);
        digitaValores(d, c.aliquota, c.base, c.frete);
        d.digita(QStringLiteral("edtvalor_icms"), c.icms);
        d.foca(QStringLiteral("edtplano_contas"));
        mensagens();
        grava(d);
        EXPECT_EQ(mensagens(), QStringList{c.mensagem});
        EXPECT_EQ(conhecimentos(), QStringList());
        j->reject();
    }
}

// The carrier's bill number of a stored bill of the same carrier, typed after the carrier or the
// carrier typed after it, opens that bill with the duplicate message; another carrier's is taken.
TEST_F(ConhecimentoFreteTest, AStoredBillOfTheSameCarrierIsOpenedInstead) {
    conhecimentoGravado(5, kTransportadora, "CTE-100");
    struct Caso {
        const char* nome;
        bool numeroPrimeiro;  // the bill number typed before the carrier
        const char* transportadora;
        bool duplicado;
    };
    const Caso casos[] = {
        {"the same carrier, number typed last", false, "31", true},
        {"the same carrier, carrier typed last", true, "31", true},
        {"another carrier", false, "34", false},
        {"another carrier, carrier typed last", true, "34", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        numero_documento = 0;  // as the menu opens it
        auto j = abre();
        Driver d(j.get());
        mensagens();
        if (c.numeroPrimeiro) {
            d.digita(QStringLiteral("edtnumero_conhecimento_frete"), QStringLiteral("CTE-100"));
            d.digita(QStringLiteral("edttransportadora"), QString::fromLatin1(c.transportadora));
        } else {
            d.digita(QStringLiteral("edttransportadora"), QString::fromLatin1(c.transportadora));
            d.digita(QStringLiteral("edtnumero_conhecimento_frete"), QStringLiteral("CTE-100"));
        }
        d.foca(QStringLiteral("edtaliquota_icms"));
        EXPECT_EQ(mensagens(), c.duplicado ? QStringList{kDuplicado} : QStringList());
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), c.duplicado ? QStringLiteral("5") : QStringLiteral("7"));
        EXPECT_EQ(d.texto(QStringLiteral("edttransportadora")), QString::fromLatin1(c.transportadora));
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero_conhecimento_frete")), QStringLiteral("CTE-100"));
        EXPECT_EQ(d.habilitado(QStringLiteral("btnalterar")), c.duplicado) << "the stored bill is shown read only";
        j->reject();
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONHECIMENTO_FRETE")).value(0), QStringLiteral("1"));
}

// A stored bill opened for change whose carrier becomes one that has the same bill number shows
// that other bill, unchanged; a bill deleted meanwhile cannot be opened for change.
TEST_F(ConhecimentoFreteTest, AStoredBillChangedToAnotherCarriersNumberOpensThatBill) {
    conhecimentoGravado(5, kTransportadora, "CTE-100");
    conhecimentoGravado(6, kOutraTransportadora, "CTE-100");
    numero_documento = 6;
    auto j = abre();
    Driver d(j.get());
    d.clica(QStringLiteral("btnalterar"));
    ASSERT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    mensagens();
    d.digita(QStringLiteral("edttransportadora"), QStringLiteral("31"));
    d.foca(QStringLiteral("edtcnpj_cpf_transportadora"));
    EXPECT_EQ(mensagens(), QStringList{kDuplicado});
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("5"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, TRANSPORTADORA FROM MOV_CONHECIMENTO_FRETE ORDER BY NUMERO")),
              (QStringList{QStringLiteral("5|31"), QStringLiteral("6|34")}));

    executa("DELETE FROM MOV_CONHECIMENTO_FRETE WHERE NUMERO = 5");
    comJanelas([&d] { d.clica(QStringLiteral("btnalterar")); });
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Conhecimento de Frete não Informado ou Inexistente. Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("7")) << "a new bill instead";
    j->reject();
}

// Another workstation stores the same carrier's bill while it is typed here: the save looks again
// and refuses it, keeping what was typed; the stored bill stays the only one.
TEST_F(ConhecimentoFreteTest, ASecondWorkstationSavingTheSameBillIsRefused) {
    auto j = abre();
    Driver d(j.get());
    digitaCabecalho(d, QStringLiteral("CTE-300"));
    digitaValores(d, QStringLiteral("12"), QStringLiteral("1000"), QStringLiteral("250"));
    {
        db::Connection outra(dm->Firebird.params());
        outra.connect();
        outra.execute("INSERT INTO MOV_CONHECIMENTO_FRETE (EMPRESA, NUMERO, TRANSPORTADORA, CNPJ_CPF_TRANSPORTADORA, "
                      "NUMERO_CONHECIMENTO_FRETE, EMISSAO, ALIQUOTA_ICMS, BASE_ICMS, VALOR_ICMS, VALOR_FRETE, "
                      "PLANO_CONTAS, STATUS) VALUES (1, 50, 31, '11.222.333/0001-81', 'CTE-300', DATE '2024-06-20', "
                      "12, 1000, 120, 250, '02.01.01.01.003', 'Pendente')");
        outra.disconnect();
    }
    mensagens();
    grava(d);
    const QStringList ditas = mensagens();
    ASSERT_EQ(ditas.size(), 1);
    EXPECT_TRUE(ditas.front().contains(
        QStringLiteral("O Referido Conhecimento de Frete já se encontra Lançada no Sistema. Verifique...")))
        << ditas.front().toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_CONHECIMENTO_FRETE")), QStringList{QStringLiteral("50")});
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_conhecimento_frete")), QStringLiteral("CTE-300")) << "nothing lost";
    // Another carrier's number goes through.
    d.digita(QStringLiteral("edttransportadora"), QStringLiteral("34"));
    d.foca(QStringLiteral("edtcnpj_cpf_transportadora"));
    grava(d);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, TRANSPORTADORA FROM MOV_CONHECIMENTO_FRETE ORDER BY NUMERO")),
              (QStringList{QStringLiteral("8|34"), QStringLiteral("50|31")}))
        << "the refused save took number 7 from the generator; it is not handed out again";
    j->reject();
}

// Typed references: a person who is no carrier, a CNPJ or CPF with a wrong check digit and a
// synthetic chart account are refused with their messages.
TEST_F(ConhecimentoFreteTest, TypedReferencesAreCheckedOnLeavingTheField) {
    struct Caso {
        const char* campo;
        const char* digitado;
        QString mensagem;
        QString fica;  // what the field shows afterwards
    };
    const Caso casos[] = {
        {"edttransportadora", "30",
         QStringLiteral("Atenção: FORNECEDOR UM não está configurado como Transportadora. Verifique..."), {}},
        {"edttransportadora", "999", QStringLiteral("Atenção: Transportadora não Informado ou Inexistente. Verifique..."), {}},
        {"edttransportadora", "34", {}, QStringLiteral("34")},
        {"edtcnpj_cpf_transportadora", "11222333000182",
         QStringLiteral("Atenção: C.N.P.J. ou C.P.F. Inválido. Verifique..."), QStringLiteral("11222333000182")},
        {"edtcnpj_cpf_transportadora", "11222333000181", {}, QStringLiteral("11.222.333/0001-81")},
        {"edtcnpj_cpf_transportadora", "52998224725", {}, QStringLiteral("529.982.247-25")},
        {"edtcnpj_cpf_transportadora", "52998224724", QStringLiteral("Atenção: C.N.P.J. ou C.P.F. Inválido. Verifique..."),
         QStringLiteral("52998224724")},
        {"edtplano_contas", "02.00.00.00.000",
         QStringLiteral("Atenção: Somente é possível lançar Plano de Contas do Tipo Analítico. Verifique..."), {}},
        {"edtplano_contas", "02.01.01.01.003", {}, QStringLiteral("02.01.01.01.003")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitado);
        auto j = abre();
        Driver d(j.get());
        const QString campo = QString::fromLatin1(c.campo);
        mensagens();
        d.digita(campo, QString::fromLatin1(c.digitado));
        d.foca(QStringLiteral("edtemissao"));
        QCoreApplication::processEvents();
        EXPECT_EQ(mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(d.texto(campo).remove(u'.').remove(u'/').remove(u'-').trimmed(),
                  QString(c.fica).remove(u'.').remove(u'/').remove(u'-'));
        if (campo == QLatin1String("edtcnpj_cpf_transportadora")) {
            if (c.mensagem.isEmpty()) {
                EXPECT_EQ(d.texto(campo), c.fica) << "stored with its punctuation";
            } else {
                EXPECT_EQ(d.focado(), campo) << "the focus stays for the number to be mended";
            }
        }
        j->reject();
    }
}

// A synthetic account chosen in the lookup is refused and the account chosen before stays.
TEST_F(ConhecimentoFreteTest, ASyntheticAccountChosenInTheLookupKeepsTheFormerOne) {
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("02.01.01.01.003"));
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_plano_contas"), 0, QStringLiteral("02.00.00.00.000"));
        mensagens();
        comJanelas([&d] {
            d.foca(QStringLiteral("edtplano_contas"));
            d.tecla(Qt::Key_F4);
        });
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Somente é possível lançar Plano de Contas do Tipo Analítico. Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtplano_contas")), QStringLiteral("02.01.01.01.003"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_plano_contas")), QStringLiteral("FRETES"));
    j->reject();
}

// F4 in the number opens the bills' lookup and shows the bill chosen; F4 in the carrier opens
// the person lookup, whose choice is taken, and a bill of that carrier under the number shown
// opens instead.
TEST_F(ConhecimentoFreteTest, F4OpensTheLookupsOfTheNumberAndTheCarrier) {
    conhecimentoGravado(5, kTransportadora, "CTE-100");
    auto j = abre();
    Driver d(j.get());
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_conhecimento_frete"), 5);
        comJanelas([&d] {
            d.foca(QStringLiteral("edtnumero"));
            d.tecla(Qt::Key_F4);
        });
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_conhecimento_frete")), QStringLiteral("CTE-100"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_transportadora")), QStringLiteral("TRANSPORTADORA LONGE"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));

    d.clica(QStringLiteral("btnlimpar"));
    d.digita(QStringLiteral("edtnumero_conhecimento_frete"), QStringLiteral("CTE-100"));
    mensagens();
    for (const auto& [codigo, duplicado] : {std::pair{kOutraTransportadora, false}, std::pair{kTransportadora, true}}) {
        SCOPED_TRACE(codigo);
        TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"), codigo);
        comJanelas([&d] {
            d.foca(QStringLiteral("edttransportadora"));
            d.tecla(Qt::Key_F4);
        });
        EXPECT_EQ(pessoas.aberturas, 1);
        EXPECT_EQ(d.texto(QStringLiteral("edttransportadora")), QString::number(codigo));
        EXPECT_EQ(mensagens(), duplicado ? QStringList{kDuplicado} : QStringList());
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), duplicado ? QStringLiteral("5") : QStringLiteral("7"));
    }
    j->reject();
}

// A stored bill opens read only; "Excluir" asks and takes it away, leaving a new bill.
TEST_F(ConhecimentoFreteTest, AStoredBillIsDeletedAfterTheQuestion) {
    conhecimentoGravado(5, kTransportadora, "CTE-100");
    for (const bool sim : {false, true}) {
        SCOPED_TRACE(sim ? "yes" : "no");
        numero_documento = 5;
        auto j = abre();
        Driver d(j.get());
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_transportadora")), QStringLiteral("TRANSPORTADORA LONGE"));
        EXPECT_EQ(d.texto(QStringLiteral("edtstatus")), QStringLiteral("Pendente"));
        EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
        mensagens();
        messages().answers = {sim};
        comJanelas([&d] { d.clica(QStringLiteral("btnexcluir")); });
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                                   "Exclusão: Desejas Realmente Excluir o Conhecimento de Frete|"
                                   "TRANSPORTADORA LONGE ?")});
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONHECIMENTO_FRETE")).value(0),
                  sim ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("7"));
        j->reject();
    }
}

// The carrier's bill number is read through an index, as typed and inside each save.
TEST_F(ConhecimentoFreteTest, TheCarriersBillNumberIsIndexed) {
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S "
                  "ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = 'MOV_CONHECIMENTO_FRETE' "
                  "AND I.RDB$INDEX_NAME = 'IDX_CONHEC_FRETE_TRANSP' ORDER BY S.RDB$FIELD_POSITION")),
              (QStringList{QStringLiteral("EMPRESA"), QStringLiteral("TRANSPORTADORA"),
                           QStringLiteral("NUMERO_CONHECIMENTO_FRETE")}));
}

// The lookup opens on the latest 19 bills, standing on the newest, and hands its number back.
TEST_F(ConhecimentoFreteTest, TheLookupOpensOnTheLatestNineteenAndHandsTheChosenOneBack) {
    for (int n = 1; n <= 25; ++n) {
        conhecimentoGravado(n, kTransportadora, ("CTE-" + std::to_string(n)).c_str());
    }
    codigo_retorno = 0;
    comJanelas([] { abreTela(QStringLiteral("frmcons_conhecimento_frete"), nullptr); },
               {[](Driver& d) {
                   auto* grade = d.controle<QTableView>(QStringLiteral("dbconsulta"));
                   ASSERT_NE(grade, nullptr);
                   EXPECT_EQ(grade->model()->rowCount(), 19);
                   EXPECT_EQ(grade->model()->index(0, 0).data().toString(), QStringLiteral("7"));
                   EXPECT_EQ(grade->currentIndex().row(), 18);
                   d.tecla(Qt::Key_Return);
               }});
    EXPECT_EQ(codigo_retorno, 25);
}

}  // namespace
}  // namespace zx::test
