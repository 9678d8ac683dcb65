// Debit-notice letters, through their window on a real database: the filter text and order word
// handed to the report library (a recording build of it), the library loaded again at each
// "Filtrar" and freed on close, the checks, keys and exits of the window; and the real library's
// letters read back from the preview's PDF, one page per customer, with and without amounts,
// refusing any filter text but the program's own.

#include "finance/receivables/fixture_receber.h"

#include "finance/banking/telas_banco.h"

#include "app/registro_telas.h"
#include "common/biblioteca_relatorios.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zx::test {
namespace {

// The same name serves to grant the rights in SetUp and to create the window in abre, so both must
// use this constant.
const QString kTelaCarta = QStringLiteral("frmmov_emissao_carta_aviso_debito");
// Compared character by character with what the window builds, so the leading space and the double
// spaces before each AND count. The dates are month first: 01/03/2025 and 31/03/2025 as typed by
// periodo become 03/01/2025 and 03/31/2025 here. Other tests append conditions to this text or
// replace parts of it, so a change here reaches them too.
const QString kFiltroMarco = QStringLiteral(
    " WHERE R.EMPRESA = 1  AND R.SALDO > 0  AND CL.CLI_NAO_IMPRIMIR_CARTA_DEBITO = '1'"
    "  AND R.VENCIMENTO BETWEEN '03/01/2025' AND '03/31/2025'");

class CartaAvisoDebitoTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or a skip inside the base SetUp returns from that function alone, so it
        // is checked again here before anything touches the database.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_banco();
        direitos(kTelaCarta, true, true, false);
        gravadas = dir.filePath(QStringLiteral("cartas.txt"));
        // The recording library appends its calls to this file and chamadas reads them back, so
        // both must hold the same path.
        qputenv("ZX_CARTAS_GRAVADAS", gravadas.toLocal8Bit());
        // Reports are loaded from this folder, which here holds the recording build. A test that
        // wants another library changes this global after SetUp, as the real-library fixture does.
        diretorio_programa = QStringLiteral(ZX_PASTA_CARTAS_GRAVADAS);
        executa(
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9900001, 'MARINGA', 'PR')");
        executa(
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9900002, 'CURITIBA', 'PR')");
        // Codes and names are chosen to sort differently: by number 30, 31, 32 gives Ana, Carlos,
        // Bruna, while by name it gives Ana, Bruna, Carlos. A new customer must keep that
        // difference, or the order tests would prove nothing.
        pessoa(30, "ANA BEATRIZ SOUZA", "RUA DAS FLORES", "45", "CENTRO", "87000-000", 9900001,
               "1");
        pessoa(31, "CARLOS EDUARDO LIMA", "AVENIDA BRASIL", "1200", "ZONA 01", "87013-000", 9900001,
               "1");
        // Bruna lives in the second city, which lets a city filter separate her from 30 and 31.
        pessoa(32, "BRUNA COSTA", "RUA XV DE NOVEMBRO", "300", "CENTRO", "80020-310", 9900002, "1");
        // The final "2" marks a person who gets no letter; the filter asks for '1'.
        pessoa(33, "DIEGO SEM CARTA", "RUA A", "1", "CENTRO", "87000-001", 9900001, "2");
        // The extra "1" replaces the default customer type "2", so this person exists in the table
        // but is refused as a customer in the code fields.
        pessoa(40, "FORNECEDOR XYZ", "RUA B", "2", "CENTRO", "87000-002", 9900001, "1", "1");
        // Reading the messages also empties the list, so each test starts with none left over from
        // the setup.
        mensagens();
    }
    // The folder and the environment variable belong to the whole process, so they are put back
    // here; otherwise a later test in the same run would still find the recording library.
    void TearDown() override {
        diretorio_programa.clear();
        qunsetenv("ZX_CARTAS_GRAVADAS");
        ContasReceberTest::TearDown();
    }

    // Inserts one person. The defaulted cliente goes to TIPO_CLIENTE, where "2" is accepted as a
    // customer and "1" is not; carta is the letter flag that the filter tests. The city code goes
    // in unquoted, as a number.
    void pessoa(int codigo, const char* nome, const char* rua, const char* numero,
                const char* bairro, const char* cep, int cidade, const char* carta,
                const char* cliente = "2") {
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
            "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
            "TRA_ENVIAR_COMUNICADO_NFE, CLI_NAO_COBRAR_JUROS_MENSAL, NOME, TIPO_CLIENTE, ENDERECO, "
            "NUMERO_ENDERECO, BAIRRO, CEP, CIDADE, CLI_NAO_IMPRIMIR_CARTA_DEBITO) VALUES (" +
            std::to_string(codigo) + ", '1', '1', '1', '1', '" + nome + "', '" + cliente + "', '" +
            rua + "', '" + numero + "', '" + bairro + "', '" + cep + "', " +
            std::to_string(cidade) + ", '" + carta + "')");
    }

    // Creates and shows the window, then lets the pending events run, so that what happens on
    // showing, such as the first focus, is done before a test looks at it. The caller owns the
    // window, and it is destroyed at the end of the caller's scope.
    std::unique_ptr<QDialog> abre() {
        auto j = criaTela(kTelaCarta);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }

    // Types the due dates day first, as a user does. The defaults cover the whole of March 2025
    // and produce exactly kFiltroMarco; the checks test passes empty or impossible dates instead.
    static void periodo(Driver& d, const QString& de = QStringLiteral("01/03/2025"),
                        const QString& ate = QStringLiteral("31/03/2025")) {
        d.digita(QStringLiteral("edtvencimento_inicial"), de);
        d.digita(QStringLiteral("edtvencimento_final"), ate);
    }

    // The calls the recording library received, one "routine|company|filter|order" each.
    QStringList chamadas() const {
        QFile f(gravadas);
        // No file means that no call was recorded, so the result is an empty list and not a
        // failure. Tests rely on this to show that the library was not reached.
        if (!f.open(QIODevice::ReadOnly)) {
            return {};
        }
        // Skipping empty parts drops the piece after the last line break, so the size of the list
        // is the number of calls.
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Holds the recorded calls and the PDFs, and is deleted with the fixture.
    QTemporaryDir dir;
    QString gravadas;
};

// What the window hands the library: the company, the filter built from the numbers and dates
// the checks read (a code typed with leading zeros goes as its number), the order word and the
// routine by "Não Listar Valores"; the same texts stay in filtro_relatorio and ordem_consulta.
TEST_F(CartaAvisoDebitoTest, TheFilterAndOrderWordGoToTheRoutineChosen) {
    struct Caso {
        const char* nome;
        // Runs after the period has been typed and before "Filtrar", so a case states just what
        // differs from a plain March filter.
        std::function<void(Driver&)> prepara;
        const char* rotina;
        QString filtro;
        const char* ordem;
    };
    // The last case unticks the alphabetical box, which starts ticked, so neither order is chosen;
    // the word sent is still "Alfabética".
    const Caso casos[] = {
        {"period only", [](Driver&) {}, "imprime_carta_aviso_debito", kFiltroMarco, "Alfabética"},
        {"customers typed with zeros, numeric, no amounts",
         [](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_cliente"));
             // The zeros must not reach the SQL: 0030 and 032 are expected as BETWEEN 30 AND 32.
             d.digita(QStringLiteral("edtcliente_inicial"), QStringLiteral("0030"));
             d.digita(QStringLiteral("edtcliente_final"), QStringLiteral("032"));
             d.clica(QStringLiteral("cbordem_numerica"));
             d.clica(QStringLiteral("cbnao_listar_valores"));
         },
         "imprime_carta_aviso_debito_sem_valores",
         kFiltroMarco + QStringLiteral("  AND R.CLIENTE BETWEEN 30 AND 32"), "Numérica"},
        {"customers reversed and a city",
         [](Driver& d) {
             // The window neither swaps nor refuses a reversed range: 32 and 30 go out in the
             // order typed. The library then finds no data for it, as the last test of the file
             // shows.
             d.clica(QStringLiteral("cbfiltrar_cliente"));
             d.digita(QStringLiteral("edtcliente_inicial"), QStringLiteral("32"));
             d.digita(QStringLiteral("edtcliente_final"), QStringLiteral("30"));
             d.clica(QStringLiteral("cbfiltrar_cidade"));
             d.digita(QStringLiteral("edtcidade"), QStringLiteral("09900001"));
         },
         "imprime_carta_aviso_debito",
         kFiltroMarco +
             QStringLiteral("  AND R.CLIENTE BETWEEN 32 AND 30  AND CL.CIDADE = 9900001"),
         "Alfabética"},
        {"no order ticked", [](Driver& d) { d.clica(QStringLiteral("cbordem_alfabetica")); },
         "imprime_carta_aviso_debito", kFiltroMarco, "Alfabética"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts with no record, so the comparison below also proves that one click
        // makes exactly one call.
        QFile::remove(gravadas);
        auto j = abre();
        Driver d(j.get());
        periodo(d);
        c.prepara(d);
        d.clica(QStringLiteral("btnfiltrar"));
        // For the first case the expected line is the routine name, then |1|, then kFiltroMarco,
        // then |Alfabética.
        EXPECT_EQ(chamadas(),
                  QStringList{QString::fromUtf8(c.rotina) + QStringLiteral("|1|") + c.filtro +
                              QStringLiteral("|") + QString::fromUtf8(c.ordem)});
        EXPECT_EQ(filtro_relatorio, c.filtro);
        EXPECT_EQ(ordem_consulta, QString::fromUtf8(c.ordem));
        EXPECT_EQ(mensagens(), QStringList());
        // The button must be usable again once the report call has returned.
        EXPECT_TRUE(d.habilitado(QStringLiteral("btnfiltrar")));
    }
}

// Each "Filtrar" frees the library and loads it from its file again: missing, nothing is printed
// and nothing said; put there afterwards, the next "Filtrar" uses it; taken away, the next one
// prints nothing again. It stays loaded until the window closes.
TEST_F(CartaAvisoDebitoTest, TheLibraryIsLoadedAgainAtEachFilterAndFreedOnClose) {
    // An empty folder takes the place of the one set in SetUp, so the first "Filtrar" finds no
    // library to load.
    QTemporaryDir programa;
    diretorio_programa = programa.path();
    const QString biblioteca = QDir(programa.path()).filePath(QStringLiteral("Zentorix.so"));
    auto j = abre();
    Driver d(j.get());
    periodo(d);
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_FALSE(handle_dll_impressao);
    EXPECT_EQ(chamadas(), QStringList());

    // An assertion, because without the copied file the checks that follow would say nothing about
    // loading.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZX_PASTA_CARTAS_GRAVADAS "/Zentorix.so"), biblioteca));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(handle_dll_impressao);
    EXPECT_EQ(chamadas().size(), 1);
    // A second click with the file unchanged adds one more call, so freeing and loading again
    // neither loses nor repeats a print.
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(chamadas().size(), 2);

    // Deleting the file does not unload a library already in memory. The null handle after the
    // next click therefore shows that the click itself freed the old copy and tried the file
    // again.
    ASSERT_TRUE(QFile::remove(biblioteca));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_FALSE(handle_dll_impressao);
    EXPECT_EQ(chamadas().size(), 2);
    EXPECT_EQ(mensagens(), QStringList());

    // QFile::copy does not overwrite, so this works because the file was removed above. The
    // library has to be loaded again here, or the check after Escape would pass without the close
    // freeing anything.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZX_PASTA_CARTAS_GRAVADAS "/Zentorix.so"), biblioteca));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(handle_dll_impressao);
    // The window object still exists after Escape, so the handle is released by closing the window
    // and not by destroying it.
    d.tecla(Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible());
    EXPECT_FALSE(handle_dll_impressao);
}

// Each check stops before the library is called, says why, focuses the field at fault and
// leaves "Filtrar" enabled.
TEST_F(CartaAvisoDebitoTest, ChecksStopBeforeTheLibraryIsCalled) {
    struct Caso {
        const char* de;
        const char* ate;
        std::function<void(Driver&)> prepara;
        const char* mensagem;
        const char* campo;
    };
    // Builds the preparation step for a customer range. The returned function keeps the two
    // pointers and not copies of the text, which is enough for string literals because they last
    // for the whole program.
    const auto clientes = [](const char* inicial, const char* final_) {
        return [inicial, final_](Driver& d) {
            d.clica(QStringLiteral("cbfiltrar_cliente"));
            d.digita(QStringLiteral("edtcliente_inicial"), QString::fromLatin1(inicial));
            d.digita(QStringLiteral("edtcliente_final"), QString::fromLatin1(final_));
            // Moving away makes the window handle the exit of the last code field, and puts the
            // focus elsewhere, so the later focus check can pass only if "Filtrar" moved it back.
            d.foca(QStringLiteral("edtvencimento_final"));
        };
    };
    const char* const data = "Data do Vencimento não Informado ou Inválido. Verifique...";
    // Covers an empty date, a date not in the calendar (31 February), an empty customer and codes
    // that do not exist. The unknown code 999 gives the "não Informado" message because leaving
    // the field has already emptied it.
    const Caso casos[] = {
        {"", "31/03/2025", [](Driver&) {}, data, "edtvencimento_inicial"},
        {"01/03/2025", "31/02/2025", [](Driver&) {}, data, "edtvencimento_final"},
        {"01/03/2025", "", [](Driver&) {}, data, "edtvencimento_final"},
        {"01/03/2025", "31/03/2025", clientes("", "32"),
         "Cliente Inicial não Informado. Preencha o Campo para Continuar...", "edtcliente_inicial"},
        {"01/03/2025", "31/03/2025", clientes("30", "999"),
         "Cliente Final não Informado. Preencha o Campo para Continuar...", "edtcliente_final"},
        {"01/03/2025", "31/03/2025",
         [](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_cidade"));
             d.digita(QStringLiteral("edtcidade"), QStringLiteral("999"));
             d.foca(QStringLiteral("edtvencimento_final"));
         },
         "Cidade do Cliente não Informado. Preencha o Campo para Continuar...", "edtcidade"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // A new window for each case, so that boxes ticked and codes typed in one do not reach the
        // next.
        auto j = abre();
        Driver d(j.get());
        periodo(d, QString::fromLatin1(c.de), QString::fromLatin1(c.ate));
        c.prepara(d);
        // Discards anything said while the fields were being filled, so the next comparison sees
        // just the message from "Filtrar".
        mensagens();
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.campo));
        EXPECT_TRUE(d.habilitado(QStringLiteral("btnfiltrar")));
    }
    // The record is not removed between cases, so this one check at the end covers all of them.
    EXPECT_EQ(chamadas(), QStringList());
}

// Leaving a code field: a customer or city found fills its name (the code as its number); a
// person who is not a customer is refused by name; an unknown code empties the row.
TEST_F(CartaAvisoDebitoTest, LeavingACodeFieldFillsOrEmptiesTheRow) {
    // caixa is the box that shows the row, campo and nome are its code and name fields, and codigo
    // and descricao are what those two must hold after digitado is typed and the field is left.
    struct Caso {
        const char* caixa;
        const char* campo;
        const char* nome;
        const char* digitado;
        const char* codigo;
        const char* descricao;
        QStringList mensagens;
    };
    // Typing 3a0 ends as 30, so the letter is dropped and the customer is still found. Person 40
    // exists but is a supplier, so the row is emptied with a message, while the unknown 999
    // empties it silently.
    const Caso casos[] = {
        {"cbfiltrar_cliente",
         "edtcliente_inicial",
         "edtnome_cliente_inicial",
         "0031",
         "31",
         "CARLOS EDUARDO LIMA",
         {}},
        {"cbfiltrar_cliente",
         "edtcliente_final",
         "edtnome_cliente_final",
         "32",
         "32",
         "BRUNA COSTA",
         {}},
        {"cbfiltrar_cliente",
         "edtcliente_inicial",
         "edtnome_cliente_inicial",
         "40",
         "",
         "",
         {QStringLiteral(
             "Atenção: FORNECEDOR XYZ não está configurado como Cliente. Verifique...")}},
        {"cbfiltrar_cliente", "edtcliente_final", "edtnome_cliente_final", "999", "", "", {}},
        {"cbfiltrar_cliente",
         "edtcliente_inicial",
         "edtnome_cliente_inicial",
         "3a0",
         "30",
         "ANA BEATRIZ SOUZA",
         {}},
        {"cbfiltrar_cidade", "edtcidade", "edtnome_cidade", "9900002", "9900002", "CURITIBA", {}},
        {"cbfiltrar_cidade", "edtcidade", "edtnome_cidade", "999", "", "", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitado);
        auto j = abre();
        Driver d(j.get());
        d.clica(QString::fromLatin1(c.caixa));
        d.digita(QString::fromLatin1(c.campo), QString::fromLatin1(c.digitado));
        // The lookup happens on leaving the field, so the focus has to move before the texts are
        // read.
        d.foca(QStringLiteral("edtvencimento_inicial"));
        EXPECT_EQ(d.texto(QString::fromLatin1(c.campo)), QString::fromLatin1(c.codigo));
        EXPECT_EQ(d.texto(QString::fromLatin1(c.nome)), QString::fromLatin1(c.descricao));
        EXPECT_EQ(mensagens(), c.mensagens);
    }
}

// F4 and the buttons open the lookups (people as customers only) and take the code chosen; F3
// opens the registrations; the window's caption is in force again afterwards.
TEST_F(CartaAvisoDebitoTest, LookupAndRegistrationKeysOfTheCodeRows) {
    auto j = abre();
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    d.clica(QStringLiteral("cbfiltrar_cidade"));
    {
        // Stands in for the people lookup and hands back code 31. The block ends its life before
        // the city lookup is replaced in the same way.
        TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"), 31);
        // Both flags are set to the opposite of what is expected, so the checks below prove that
        // the window sets them itself before opening the lookup.
        consulta_clientes = false;
        consulta_fornecedores = true;
        d.foca(QStringLiteral("edtcliente_inicial"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(pessoas.aberturas, 1);
        EXPECT_TRUE(consulta_clientes);
        EXPECT_FALSE(consulta_fornecedores);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente_inicial")),
                  QStringLiteral("CARLOS EDUARDO LIMA"));
        // The button beside the final code must open the same lookup as F4 and fill its own row,
        // not the initial one.
        d.clica(QStringLiteral("sbcliente_final"));
        EXPECT_EQ(pessoas.aberturas, 2);
        EXPECT_EQ(pessoas.texto_recebido, QString());
        EXPECT_EQ(d.texto(QStringLiteral("edtcliente_final")), QStringLiteral("31"));
    }
    {
        TelaSubstituta cidades(QStringLiteral("frmcons_cidade"), 9900001);
        d.foca(QStringLiteral("edtcidade"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(cidades.aberturas, 1);
        EXPECT_EQ(d.texto(QStringLiteral("edtcidade")), QStringLiteral("9900001"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_cidade")), QStringLiteral("MARINGA"));
    }
    struct Cadastro {
        const char* campo;
        const char* tela;
    };
    for (const Cadastro& c :
         {Cadastro{"edtcliente_final", "frmcad_pessoa"}, Cadastro{"edtcidade", "frmcad_cidade"}}) {
        SCOPED_TRACE(c.tela);
        TelaSubstituta cadastro(QString::fromLatin1(c.tela));
        d.foca(QString::fromLatin1(c.campo));
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        // The global title must name this window once more after the registration closes, or it
        // would go on naming the child.
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    }
    confereTelaAposFilho(*j, kTelaCarta, Qt::Key_F2, QStringLiteral("frmcons_produto_individual"));
}

// The boxes: the due date always on; "Cliente" and "Cidade" show and focus their rows; one order
// unticks the other; "Limpar" puts back the defaults but keeps "Não Listar Valores".
TEST_F(CartaAvisoDebitoTest, BoxesAndClear) {
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Emissão da Carta de Aviso de Débito"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtvencimento_inicial"));
    // A check box reads as "2" when ticked and "1" when not; the same values are used throughout
    // this test.
    EXPECT_EQ(d.texto(QStringLiteral("cbfiltrar_data")), QStringLiteral("2"));
    // Disabled while ticked, so the user cannot remove the period from the filter.
    EXPECT_FALSE(d.habilitado(QStringLiteral("cbfiltrar_data")));
    confereCondicaoFiltro(d, QStringLiteral("cbfiltrar_cidade"), QStringLiteral("edtcidade"));
    confereCondicaoFiltro(d, QStringLiteral("cbfiltrar_cliente"),
                          QStringLiteral("edtcliente_inicial"));
    // The customer box governs two rows and the shared check above looks at the initial one, so
    // the final row is checked here. The click must find the box unticked.
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    EXPECT_TRUE(d.visivel(QStringLiteral("edtcliente_final")));
    EXPECT_TRUE(d.visivel(QStringLiteral("sbcliente_final")));
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtcliente_final")));

    EXPECT_EQ(d.texto(QStringLiteral("cbordem_alfabetica")), QStringLiteral("2"));
    d.clica(QStringLiteral("cbordem_numerica"));
    EXPECT_EQ(d.texto(QStringLiteral("cbordem_alfabetica")), QStringLiteral("1"));
    d.clica(QStringLiteral("cbordem_alfabetica"));
    EXPECT_EQ(d.texto(QStringLiteral("cbordem_numerica")), QStringLiteral("1"));

    // Everything is moved away from its default before "Limpar", so each value checked afterwards
    // shows a real change, or in the case of "Não Listar Valores" a real survival.
    d.clica(QStringLiteral("cbordem_numerica"));
    d.clica(QStringLiteral("cbnao_listar_valores"));
    periodo(d);
    d.clica(QStringLiteral("cbfiltrar_cidade"));
    d.digita(QStringLiteral("edtcidade"), QStringLiteral("9900001"));
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(d.texto(QStringLiteral("cbordem_alfabetica")), QStringLiteral("2"));
    EXPECT_EQ(d.texto(QStringLiteral("cbordem_numerica")), QStringLiteral("1"));
    EXPECT_EQ(d.texto(QStringLiteral("cbnao_listar_valores")), QStringLiteral("2"));
    EXPECT_EQ(d.texto(QStringLiteral("cbfiltrar_cidade")), QStringLiteral("1"));
    for (const char* campo :
         {"edtvencimento_inicial", "edtvencimento_final", "edtcidade", "edtnome_cidade"}) {
        EXPECT_EQ(d.texto(QString::fromLatin1(campo)), QString()) << campo;
    }
    EXPECT_FALSE(d.visivel(QStringLiteral("edtcidade")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtvencimento_inicial"));
}

TEST_F(CartaAvisoDebitoTest, RefusedToAUserWhoMayNotConsultIt) {
    // Passes a function that creates the window without showing it; abre would not do, because it
    // shows the window at once.
    confereDireitosAoMostrar(kTelaCarta, [] { return criaTela(kTelaCarta); });
}

// The real library behind the window: customers marked "2", settled titles and titles due out
// of the period get no letter; each customer's letter is a page of its own, in the order asked.
class CartaAvisoDebitoBibliotecaTest : public CartaAvisoDebitoTest {
protected:
    void SetUp() override {
        CartaAvisoDebitoTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        usaImpressoraTermica(dir.path());
        // Undoes the folder set by the parent SetUp, so that "Filtrar" loads the real library and
        // not the recording one.
        diretorio_programa.clear();
        // These values return in the foot of every letter, for example as "RUA CENTRAL, 100 -
        // CENTRO - MARINGA/PR", so the expected texts must change with them.
        empresa(
            "NOME = 'COMERCIAL MODELO LTDA', CNPJ_CPF = '12.345.678/0001-95', ENDERECO = 'RUA "
            "CENTRAL', "
            "NUMERO = 100, BAIRRO = 'CENTRO', NOME_CIDADE = 'MARINGA', ESTADO = 'PR', FONE_01 = "
            "'(44) 3222-1000'");
        // A null date, for titles that have no payment.
        const QDate nunca;
        // A balance of -1 leaves the whole value open: 501/1 prints 150,00. Title 502 has balance
        // 0 and is settled, 702 falls due one day after the period, and 801 belongs to customer
        // 33, who gets no letter. Title 701 is due on 31 March and must be included, since the
        // last day counts.
        for (const TituloTeste& t : {
                 TituloTeste{501, 1, 150.00, QDate(2025, 3, 5), -1, nunca, 30},
                 TituloTeste{501, 2, 200.00, QDate(2025, 3, 20), -1, nunca, 30},
                 TituloTeste{502, 1, 90.00, QDate(2025, 3, 10), 0, QDate(2025, 3, 10), 30},
                 TituloTeste{601, 1, 1234.56, QDate(2025, 3, 15), -1, nunca, 31},
                 TituloTeste{701, 1, 80.00, QDate(2025, 3, 31), -1, nunca, 32},
                 TituloTeste{702, 1, 55.00, QDate(2025, 4, 1), -1, nunca, 32},
                 TituloTeste{801, 1, 300.00, QDate(2025, 3, 10), -1, nunca, 33},
             }) {
            titulo(t);
        }
    }

    // Takes a picture of the balances and letter flags. Comparing it before and after shows that
    // printing or refusing a letter changed neither; the fixed order of the rows makes the
    // comparison exact.
    QStringList gravado() {
        return linhas(
                   QStringLiteral("SELECT CLIENTE, NUMERO, PARCELA, SALDO FROM MOV_CONTAS_RECEBER "
                                  "ORDER BY CLIENTE, NUMERO, PARCELA")) +
               linhas(QStringLiteral("SELECT CADASTRO, CLI_NAO_IMPRIMIR_CARTA_DEBITO FROM "
                                     "CAD_PESSOA ORDER BY CADASTRO"));
    }

    // "Filtrar" with the preview saved as PDF; the windows opened.
    QStringList imprime(Driver& d, const QString& pdf) {
        // Without this, a preview that failed to save would leave the previous case's PDF to be
        // read as if it were new.
        QFile::remove(pdf);
        return comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }, {[&](Driver& p) {
                              static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf);
                          }});
    }

    // The letter shows the days from the due date to today, so the expected number is worked out
    // when the test runs. Due on 05/03/2025 and printed on 15/03/2025, it is 10.
    static QString dias(const QDate& vencimento) {
        return QString::number(vencimento.daysTo(QDate::currentDate()));
    }
};

TEST_F(CartaAvisoDebitoBibliotecaTest, OneLetterPerCustomerWithAndWithoutAmounts) {
    const QStringList antes = gravado();
    // The balance is kept apart from the rest of the line so that it can be left out when the
    // letter has no amounts.
    struct Linha {
        QString titulo;  // number, instalment and due date
        QString saldo;
        QDate vencimento;
    };
    struct Pagina {
        const char* nome;
        QString codigo;
        QStringList endereco;
        std::vector<Linha> titulos;
        QString total;
    };
    // Two open titles on one page: 150,00 and 200,00 make the total of 350,00. The settled 502
    // adds neither a line nor an amount.
    const Pagina ana{
        "ANA BEATRIZ SOUZA",
        QStringLiteral("30"),
        {QStringLiteral("RUA DAS FLORES, 45"), QStringLiteral("CENTRO - CEP 87000-000"),
         QStringLiteral("MARINGA/PR")},
        {{QStringLiteral("501 1 05/03/2025"), QStringLiteral("150,00"), QDate(2025, 3, 5)},
         {QStringLiteral("501 2 20/03/2025"), QStringLiteral("200,00"), QDate(2025, 3, 20)}},
        QStringLiteral("350,00")};
    const Pagina carlos{
        "CARLOS EDUARDO LIMA",
        QStringLiteral("31"),
        {QStringLiteral("AVENIDA BRASIL, 1200"), QStringLiteral("ZONA 01 - CEP 87013-000"),
         QStringLiteral("MARINGA/PR")},
        {{QStringLiteral("601 1 15/03/2025"), QStringLiteral("1.234,56"), QDate(2025, 3, 15)}},
        QStringLiteral("1.234,56")};
    // Her title 702 is outside the period, so the total is the 80,00 of title 701 alone.
    const Pagina bruna{
        "BRUNA COSTA",
        QStringLiteral("32"),
        {QStringLiteral("RUA XV DE NOVEMBRO, 300"), QStringLiteral("CENTRO - CEP 80020-310"),
         QStringLiteral("CURITIBA/PR")},
        {{QStringLiteral("701 1 31/03/2025"), QStringLiteral("80,00"), QDate(2025, 3, 31)}},
        QStringLiteral("80,00")};
    struct Caso {
        bool numerica;
        bool valores;
        std::vector<const Pagina*> paginas;
    };
    // The same three pages are used in each case; just their order and the presence of amounts
    // change.
    const Caso casos[] = {
        {false, true, {&ana, &bruna, &carlos}},
        {true, true, {&ana, &carlos, &bruna}},
        {false, false, {&ana, &bruna, &carlos}},
    };
    const QString pdf = dir.filePath(QStringLiteral("cartas.pdf"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.numerica ? "numeric" : "alphabetical") +
                     (c.valores ? " with amounts" : " without"));
        auto j = abre();
        Driver d(j.get());
        periodo(d);
        if (c.numerica) {
            d.clica(QStringLiteral("cbordem_numerica"));
        }
        if (!c.valores) {
            d.clica(QStringLiteral("cbnao_listar_valores"));
        }
        EXPECT_EQ(imprime(d, pdf), QStringList{QStringLiteral("frmvisualizacao_relatorio")});
        // The loop below reads pages 1 to 3, so it must not run on a shorter file. Exactly three
        // also proves that customer 33 got no page.
        ASSERT_EQ(report::testing::pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("3"));
        for (int p = 0; p < 3; ++p) {
            const Pagina& esperada = *c.paginas[p];
            SCOPED_TRACE(esperada.nome);
            // Line breaks and runs of spaces from the page layout become single spaces, so that
            // the expected parts can be written as plain text.
            const QString t = report::testing::pdfText(pdf, p + 1).simplified();
            QStringList partes{
                QStringLiteral("COMERCIAL MODELO LTDA"),
                QStringLiteral("AVISO DE DÉBITO"),
                QString::fromUtf8(esperada.nome) + QStringLiteral(" Cliente Nº ") + esperada.codigo,
                QStringLiteral("Atenciosamente,"),
                QStringLiteral("RUA CENTRAL, 100 - CENTRO - MARINGA/PR"),
                QStringLiteral("Fone: (44) 3222-1000")};
            partes << esperada.endereco;
            for (const Linha& l : esperada.titulos) {
                // With amounts the line reads "501 1 05/03/2025 150,00" and then the days. Without
                // them the days must follow the date directly, which shows that the column is gone
                // and not merely untitled.
                partes << l.titulo + QLatin1Char(' ') +
                              (c.valores ? l.saldo + QLatin1Char(' ') : QString()) +
                              dias(l.vencimento);
            }
            if (c.valores) {
                partes << QStringLiteral("Total em Aberto R$: ") + esperada.total
                       << QStringLiteral("Saldo R$");
            }
            for (const QString& e : partes) {
                EXPECT_TRUE(t.contains(e)) << e.toStdString() << "\n" << t.toStdString();
            }
            // The customer marked "2", the settled title with its 90,00 and the title due in April
            // with its 55,00 must not appear on any page.
            for (const char* ausente : {"DIEGO SEM CARTA", "502", "702", "90,00", "55,00"}) {
                EXPECT_FALSE(t.contains(QString::fromLatin1(ausente))) << ausente;
            }
            if (!c.valores) {
                for (const char* ausente :
                     {"Saldo R$", "Total em Aberto", "150,00", "1.234,56", "80,00"}) {
                    EXPECT_FALSE(t.contains(QString::fromUtf8(ausente))) << ausente;
                }
            }
        }
    }
    EXPECT_EQ(gravado(), antes);
    EXPECT_EQ(mensagens(), QStringList());
}

// The customer range and the city reach the library's query: only their customers get letters.
TEST_F(CartaAvisoDebitoBibliotecaTest, TheCustomerRangeAndTheCityChooseTheLetters) {
    struct Caso {
        const char* nome;
        std::function<void(Driver&)> prepara;
        QStringList clientes;  // page by page
    };
    // The conditions narrow one another: the range 31 to 32 holds Carlos and Bruna, but she lives
    // in the other city, so one letter is left. The first case keeps the default alphabetical
    // order.
    const Caso casos[] = {
        {"customers 30 to 31",
         [](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_cliente"));
             d.digita(QStringLiteral("edtcliente_inicial"), QStringLiteral("30"));
             d.digita(QStringLiteral("edtcliente_final"), QStringLiteral("31"));
         },
         {QStringLiteral("ANA BEATRIZ SOUZA"), QStringLiteral("CARLOS EDUARDO LIMA")}},
        {"city of customer 32",
         [](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_cidade"));
             d.digita(QStringLiteral("edtcidade"), QStringLiteral("9900002"));
         },
         {QStringLiteral("BRUNA COSTA")}},
        {"customers 31 to 32 of the first city",
         [](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_cliente"));
             d.digita(QStringLiteral("edtcliente_inicial"), QStringLiteral("31"));
             d.digita(QStringLiteral("edtcliente_final"), QStringLiteral("32"));
             d.clica(QStringLiteral("cbfiltrar_cidade"));
             d.digita(QStringLiteral("edtcidade"), QStringLiteral("9900001"));
         },
         {QStringLiteral("CARLOS EDUARDO LIMA")}},
    };
    const QString pdf = dir.filePath(QStringLiteral("cartas.pdf"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre();
        Driver d(j.get());
        periodo(d);
        c.prepara(d);
        EXPECT_EQ(imprime(d, pdf), QStringList{QStringLiteral("frmvisualizacao_relatorio")});
        // The number of pages is checked first, so that a letter for an unexpected customer fails
        // here even if the loop below does not know the name.
        ASSERT_EQ(report::testing::pdfInfo(pdf, QStringLiteral("Pages")),
                  QString::number(c.clientes.size()));
        // Names are gathered page by page, so the comparison checks both who got a letter and in
        // what order, and a page naming two of these customers would add an extra entry.
        QStringList impressos;
        for (int p = 1; p <= c.clientes.size(); ++p) {
            const QString t = report::testing::pdfText(pdf, p);
            for (const char* nome : {"ANA BEATRIZ SOUZA", "CARLOS EDUARDO LIMA", "BRUNA COSTA"}) {
                if (t.contains(QLatin1String(nome))) {
                    impressos << QLatin1String(nome);
                }
            }
        }
        EXPECT_EQ(impressos, c.clientes);
    }
}

// The library reads only the program's own form of the filter, each number and date bound as a
// parameter: anything else (more SQL, another company, an impossible date) is refused with a
// message and nothing is read or written; a filter that selects nothing says so.
TEST_F(CartaAvisoDebitoBibliotecaTest, AnyFilterButTheProgramsOwnIsRefused) {
    const QStringList antes = gravado();
    struct Caso {
        int empresa;
        QString filtro;
        const char* mensagem;
    };
    const char* const invalido = "Filtro da Carta de Aviso de Débito inválido. Verifique...";
    // The date case is month first, so 02/30/2025 is 30 February. The company is tried both ways:
    // company 2 in the text with 1 in the call, and the reverse. The last case has a valid form
    // but a reversed range, so it gets past the check of the text and ends in the "no data"
    // message.
    const Caso casos[] = {
        {1, kFiltroMarco + QStringLiteral("; DELETE FROM MOV_CONTAS_RECEBER"), invalido},
        {1, kFiltroMarco + QStringLiteral(" OR 1=1"), invalido},
        {1,
         kFiltroMarco +
             QStringLiteral("  AND CL.CIDADE = (SELECT FIRST 1 CADASTRO FROM CAD_CIDADE)"),
         invalido},
        {1,
         QString(kFiltroMarco).replace(QStringLiteral("03/31/2025"), QStringLiteral("02/30/2025")),
         invalido},
        {1,
         QString(kFiltroMarco)
             .replace(QStringLiteral("R.EMPRESA = 1"), QStringLiteral("R.EMPRESA = 2")),
         invalido},
        {2, kFiltroMarco, invalido},
        {1, QString(), invalido},
        {1, kFiltroMarco + QStringLiteral("  AND R.CLIENTE BETWEEN 32 AND 30"),
         "Não existem dados a serem exibidos no relatório. Verifique a sua seleção..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filtro.toStdString());
        QString mensagem;
        // Kept in a variable because constData points into it and the bytes must last until the
        // routine returns.
        const QByteArray filtro = c.filtro.toUtf8();
        const QStringList abertas = comJanelas(
            [&] {
                // Calls the routine directly, because the window cannot be made to produce these
                // texts. The result is true for refused filters too: it tells that the routine was
                // called, not that a letter was printed.
                EXPECT_TRUE(chama_dll_relatorios<imprime_carta_aviso_debito_t>(
                    "imprime_carta_aviso_debito", c.empresa, filtro.constData(), "Alfabética"));
            },
            {[&](Driver& d) {
                // The text is taken from a message box alone; with another kind of window it stays
                // empty and the comparison below fails.
                if (auto* caixa = qobject_cast<QMessageBox*>(d.janela())) {
                    mensagem = caixa->text();
                }
            }});
        // One window per call, and not the preview: the refusal is the only thing shown.
        EXPECT_EQ(abertas.size(), 1);
        EXPECT_FALSE(abertas.contains(QStringLiteral("frmvisualizacao_relatorio")));
        EXPECT_TRUE(mensagem.contains(QString::fromUtf8(c.mensagem))) << mensagem.toStdString();
    }
    EXPECT_EQ(gravado(), antes);
    // These calls were made with no letter window open, and they must not leave the library loaded
    // behind them.
    EXPECT_FALSE(handle_dll_impressao);
}

}  // namespace
}  // namespace zx::test
