// The access privilege report on a real database: each user's rights on the active screens,
// grouped by module and routine, each user on a page of their own; the filters, their block on
// the page, the two orders, the keys of the code fields, the printer and the window's rights.
// Printouts are read back by pdftotext.

#include "admin/admin_teste.h"
#include "admin/registro_admin.h"
#include "app/arvore_menu.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report_fixtures.h"
#include "support/janela_teste.h"
#include "support/relatorio_teste.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zx::test {
namespace privilegio_relatorio_teste {

// Prints the privilege report through its real window and compares the text with expectations
// worked out from the tables below. SetUp writes those tables into the database; each test then
// opens the window, drives it by field name through a Driver, and reads back the printed text or
// the rows left in query1. The helpers build the expected lines from the same tables, so a new
// privilege row changes the data and the derived expectations together. Lists written by hand,
// such as kCasosSaida and the (user, screen) sequences, have to be kept in step with the tables.
const QString kTela = QStringLiteral("frmrel_privilegio_acesso");
const QString kTitulo = QStringLiteral("Relatório dos Privilégios de Acesso");

struct Codigo {
    int cadastro;
    const char* descricao;
};
// Module 2 sorts before 10 and 12 by number, after them by name; its key text ("1/2") after theirs.
const Codigo kModulos[] = {{2, "COMPRAS"}, {10, "AUDITORIA"}, {12, "BALANCO"}};
// 31 comes before 32 by number and by name alike, so within one module both print orders give the
// same sequence of routines.
const Codigo kRotinas[] = {{31, "CADASTROS BASICOS"}, {32, "LANCAMENTOS"}};
// By number 5 comes before 11; by name BRUNO (11) comes before CARLA (5). That reversal is what
// lets a printout show which order was used.
const Codigo kUsuarios[] = {{5, "CARLA OPERADORA"}, {11, "BRUNO CAIXA"}};
// SetUp writes no row for user 1, so this text has to equal the name the test database already
// holds for that code; otherwise the headers searched for by paginas_usuarios would not match.
const char* const kAdministrador = "ADMINISTRADOR DO SISTEMA";

struct Tela {
    int cadastro;
    const char* descricao;
    int modulo;
    int rotina;
    // This and the next field hold the codes as stored: "1" in both lets a screen be listed, "2"
    // in either one takes it out.
    const char* inativo;
    const char* bloqueado;
};
// Each reason for leaving a screen out has its own screen: 9004 differs from a listed one only by
// inativo, 9005 only by bloqueado. The four remaining screens cover all three modules and both
// routines, and module 2 has one in each routine.
const Tela kTelas[] = {{9001, "CADASTRO DE PRODUTOS", 2, 31, "1", "1"},
                       {9002, "PEDIDOS DE COMPRA", 2, 32, "1", "1"},
                       {9003, "LOG DE ACESSOS", 10, 31, "1", "1"},
                       {9004, "TELA INATIVA", 2, 31, "2", "1"},
                       {9005, "TELA BLOQUEADA", 2, 31, "1", "2"},
                       {9006, "CONFERENCIA DE ESTOQUE", 12, 32, "1", "1"}};

struct Privilegio {
    int empresa;
    int usuario;
    int tela;  // 9999: no such screen
    const char* consultar;
    const char* gravar;
    const char* excluir;
    const char* senha;
};
// Rows on the same screen must differ in their rights. The filter test looks for a detail line in
// the whole printout, and that line carries no user: 9003 is told apart only by Sim/Não/Não/Sim
// for user 1, Não/Não/Sim/Não for user 11 and four Sim for company 2. Two equal lines would make
// an excluded row look printed. The printer test also takes row 11/9002 by its index, 8, so new
// rows belong at the end.
const Privilegio kPrivilegios[] = {
    {1, 1, 9001, "Sim", "Sim", "Sim", "Não"},  {1, 1, 9003, "Sim", "Não", "Não", "Sim"},
    {1, 1, 9006, "Não", "Não", "Não", "Não"},  {1, 5, 9001, "Sim", "Não", "Não", "Não"},
    {1, 5, 9002, "Não", "Sim", "Não", "Sim"},  {1, 5, 9004, "Sim", "Sim", "Sim", "Sim"},
    {1, 5, 9005, "Sim", "Sim", "Sim", "Sim"},  {1, 5, 9999, "Sim", "Sim", "Sim", "Sim"},
    {1, 11, 9002, "Sim", "Sim", "Não", "Não"}, {1, 11, 9003, "Não", "Não", "Sim", "Não"},
    {2, 5, 9003, "Sim", "Sim", "Sim", "Sim"}};

// Gives a pointer into kTelas, or null for a code that is not there: 9999, and also 9007 and 9008,
// which two tests add by SQL alone. Callers that read a field straight away first make sure the
// screen is one of the table's.
const Tela* tela(int cadastro) {
    for (const Tela& t : kTelas) {
        if (t.cadastro == cadastro) {
            return &t;
        }
    }
    return nullptr;
}

// The length is passed separately because the array arrives as a bare pointer. A code not in the
// list gives an empty text, not a failure.
QString descricao(const Codigo* lista, std::size_t n, int cadastro) {
    for (std::size_t i = 0; i < n; ++i) {
        if (lista[i].cadastro == cadastro) {
            return QString::fromUtf8(lista[i].descricao);
        }
    }
    return {};
}
QString nome_usuario(int cadastro) {
    // User 1 is answered apart because kUsuarios holds only the users that SetUp inserts.
    return cadastro == 1 ? QString::fromLatin1(kAdministrador)
                         : descricao(kUsuarios, std::size(kUsuarios), cadastro);
}
QString nome_modulo(int cadastro) {
    return descricao(kModulos, std::size(kModulos), cadastro);
}
QString nome_rotina(int cadastro) {
    return descricao(kRotinas, std::size(kRotinas), cadastro);
}

// The rows the report may list: company 1's, on screens that exist, active and unblocked.
bool listavel(const Privilegio& p) {
    const Tela* t = tela(p.tela);
    // The null test stands before the reads of t, so the row on screen 9999 gives false instead of
    // following a null pointer. Seven of the eleven rows pass: three of user 1, two of user 5 and
    // two of user 11.
    return p.empresa == 1 && t && QLatin1String(t->inativo) == QLatin1String("1") &&
           QLatin1String(t->bloqueado) == QLatin1String("1");
}

// A row's detail line as printed: screen, description and the four rights.
QRegularExpression linha_detalhe(const Privilegio& p) {
    const Tela* t = tela(p.tela);
    // Tests build this line for rows they expect to be absent too, so a screen missing from kTelas
    // needs a filler description in place of a null read.
    return linha_impressa({QString::number(p.tela), QString::fromUtf8(t ? t->descricao : "?"),
                           QString::fromUtf8(p.consultar), QString::fromUtf8(p.gravar),
                           QString::fromUtf8(p.excluir), QString::fromUtf8(p.senha)},
                          true);
}

// Gives the index where the match starts, or -1 without one. Callers use it in two ways: >= 0 for
// presence, and a comparison with the previous position for order. Since such a chain starts at
// -1, a first line that is missing fails the same check as one out of order.
qsizetype posicao(const QString& texto, const QRegularExpression& r) {
    const QRegularExpressionMatch m = r.match(texto);
    return m.hasMatch() ? m.capturedStart() : -1;
}

// The filters: the check box and code field keys, in the order the block prints them.
struct Filtro {
    // Suffix shared by the controls of one filter: "cbfiltrar_" + chave names the check box and
    // "edt" + chave the code field.
    const char* chave;
    const char* rotulo;
    const char* descricao;  // its description field
    const char* consulta;   // its lookup
    // How the filter is called in the message shown when its code is unknown or empty.
    const char* assunto;
};
// The position in this array is used as an identifier: CasoFiltro, CasoSaida and CasoConsulta
// store it, and the filter test indexes its codes by it (0 user, 1 module, 2 routine, 3 screen).
// Reordering the entries would silently point those cases at other fields.
const Filtro kFiltros[] = {{"usuario_sistema", "Usuário Sistema ==>", "edtnome_usuario_sistema",
                            "frmcons_usuario_sistema", "Usuário do Sistema"},
                           {"modulo_sistema", "Módulo Sistema ==>", "edtdescricao_modulo_sistema",
                            "frmcons_modulo_sistema", "Módulo do Sistema"},
                           {"rotina_sistema", "Rotina Sistema ==>", "edtdescricao_rotina_sistema",
                            "frmcons_rotina_sistema", "Rotina do Sistema"},
                           {"tela_sistema", "Tela Sistema ==>", "edtdescricao_tela_sistema",
                            "frmcons_tela_sistema", "Tela do Sistema"}};

class PrivilegioRelatorioTest : public RelatorioImpressoTest {
protected:
    void SetUp() override {
        RelatorioImpressoTest::SetUp();
        // A fatal failure or a skip inside the base SetUp returns only from that function, so it
        // has to be asked about here before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_admin();
        // The template's own screens leave the report: it lists only the screens written here.
        executa("UPDATE CAD_TELA_SISTEMA SET INATIVO = '2'");
        // Written as an upsert matched on CADASTRO, so a module code the database already has
        // takes the name given here instead of colliding with it. The sort expectations depend on
        // these exact names.
        for (const Codigo& m : kModulos) {
            executa(
                "UPDATE OR INSERT INTO CAD_MODULO_SISTEMA (CADASTRO, DESCRICAO, INATIVO, "
                "BLOQUEADO) VALUES (" +
                std::to_string(m.cadastro) + ", '" + m.descricao +
                "', '1', '1') MATCHING (CADASTRO)");
        }
        for (const Codigo& r : kRotinas) {
            executa(
                "INSERT INTO CAD_ROTINA_SISTEMA (CADASTRO, DESCRICAO, INATIVO, BLOQUEADO) VALUES "
                "(" +
                std::to_string(r.cadastro) + ", '" + r.descricao + "', '1', '1')");
        }
        for (const Codigo& u : kUsuarios) {
            executa(
                "INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME, LOGIN, "
                "CADASTRO_PRECO_CUSTO_PRODUTO) VALUES (1, " +
                std::to_string(u.cadastro) + ", '" + u.descricao + "', 'U" +
                std::to_string(u.cadastro) + "', '1')");
        }
        for (const Tela& t : kTelas) {
            // The values are bound as parameters, with a fresh statement for each screen. NOME is
            // built from the code, such as frmteste_9001, which keeps the names distinct.
            db::Statement st(banco(),
                             "INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO, "
                             "MODULO_SISTEMA, ROTINA_SISTEMA, "
                             "INATIVO, BLOQUEADO) VALUES (:C, :N, :D, :M, :R, :I, :B)");
            st.param("C") = t.cadastro;
            st.param("N") = QStringLiteral("frmteste_%1").arg(t.cadastro);
            st.param("D") = QString::fromUtf8(t.descricao);
            st.param("M") = t.modulo;
            st.param("R") = t.rotina;
            st.param("I") = QString::fromLatin1(t.inativo);
            st.param("B") = QString::fromLatin1(t.bloqueado);
            st.execute();
        }
        for (const Privilegio& p : kPrivilegios) {
            // Without a MATCHING clause Firebird matches on the primary key, so a privilege the
            // database already holds is overwritten with the rights given here.
            db::Statement st(banco(),
                             "UPDATE OR INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, "
                             "USUARIO_SISTEMA, TELA_SISTEMA, "
                             "PERMITE_CONSULTAR, PERMITE_GRAVAR, PERMITE_EXCLUIR, "
                             "USA_SENHA_PREVENCAO_ALTERACAO) "
                             "VALUES (:E, :U, :T, :C, :G, :X, :S)");
            st.param("E") = p.empresa;
            st.param("U") = p.usuario;
            st.param("T") = p.tela;
            // The rights go through fromUtf8 because "Não" is not plain ASCII; read as Latin-1 its
            // "ã" would become two characters and the stored value would no longer equal the
            // printed word.
            st.param("C") = QString::fromUtf8(p.consultar);
            st.param("G") = QString::fromUtf8(p.gravar);
            st.param("X") = QString::fromUtf8(p.excluir);
            st.param("S") = QString::fromUtf8(p.senha);
            st.execute();
        }
        // Called for its effect, with the result dropped: tests compare the message list as a
        // whole, so anything reported during set-up must not be left in it.
        mensagens();
    }

    // Builds and shows the window, then lets the events queued by showing it run, so that a test
    // starts from a settled window. The caller owns the result. A Driver keeps working on the raw
    // pointer, which is why tests declare the window before the Driver: it is then destroyed after
    // it.
    std::unique_ptr<QDialog> abre() {
        auto j = criaTela(kTela);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }

    // Ticks the filter and types the code, leaving the field as the user does.
    static void filtra(Driver& d, const char* chave, int codigo) {
        // The tick comes first because the code field is hidden until its box is ticked. A second
        // click would untick the box, so call this once per filter and window. The closing Tab
        // leaves the field, which is when the code is looked up and the description filled in.
        d.clica(QStringLiteral("cbfiltrar_") + QLatin1String(chave));
        d.digita(QStringLiteral("edt") + QLatin1String(chave), QString::number(codigo));
        d.tecla(Qt::Key_Tab);
    }
};

// A user who is listed, and their page.
struct PaginaUsuario {
    // Stays 0 when no known user's header is found on the page, so comparing it with an expected
    // code fails.
    int usuario;
    QString texto;
};

// The pages of a printout, one per user in the order printed: the user whose header each shows.
std::vector<PaginaUsuario> paginas_usuarios(const QString& texto) {
    std::vector<PaginaUsuario> r;
    // pdftotext ends each page with a form feed, so splitting there gives one part per printed
    // page; blank remains are dropped so that they do not count as pages.
    for (const QString& pagina : texto.split(u'\f', Qt::SkipEmptyParts)) {
        if (pagina.trimmed().isEmpty()) {
            continue;
        }
        PaginaUsuario p{0, pagina};
        // Only the users SetUp knows about are looked for. A test that prints other users has to
        // extend this list, or their pages come back with user 0.
        for (int u : {1, 5, 11}) {
            if (posicao(pagina, linha_impressa({QString::number(u), nome_usuario(u)}, true)) >= 0) {
                // A second header on the same page is reported here without stopping, and the
                // later user then replaces the earlier one.
                EXPECT_EQ(p.usuario, 0) << "two users on one page";
                p.usuario = u;
            }
        }
        r.push_back(p);
    }
    return r;
}

TEST_F(PrivilegioRelatorioTest, WithoutFiltersEachUserHasAPageOfTheirActiveScreens) {
    auto j = abre();
    Driver d(j.get());
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(kTitulo));
    EXPECT_TRUE(texto.contains(QStringLiteral("LOJA ZENTORIX LTDA")));
    EXPECT_GE(posicao(texto, linha_impressa(
                                 {QStringLiteral("Cadastro"), QStringLiteral("Descrição da Tela"),
                                  QStringLiteral("Consultar"), QStringLiteral("Gravar"),
                                  QStringLiteral("Excluir"), QStringLiteral("Senha Alt.")},
                                 true)),
              0);
    // Users by name: the administrator, Bruno, Carla; each alone on their page.
    std::vector<int> esperados;
    // Collects each user with at least one listable row once, then sorts by name: ADMINISTRADOR
    // (1), BRUNO (11), CARLA (5), giving 1, 11, 5, where the codes alone would give 1, 5, 11.
    for (const Privilegio& p : kPrivilegios) {
        if (listavel(p) &&
            std::find(esperados.begin(), esperados.end(), p.usuario) == esperados.end()) {
            esperados.push_back(p.usuario);
        }
    }
    std::sort(esperados.begin(), esperados.end(),
              [](int a, int b) { return nome_usuario(a) < nome_usuario(b); });
    const std::vector<PaginaUsuario> paginas = paginas_usuarios(texto);
    // Fatal on purpose: the loop below uses one index for both lists.
    ASSERT_EQ(paginas.size(), esperados.size());
    for (std::size_t i = 0; i < paginas.size(); ++i) {
        SCOPED_TRACE(nome_usuario(esperados[i]).toStdString());
        EXPECT_EQ(paginas[i].usuario, esperados[i]);
        // Every page is held against all eleven rows, not just its user's, so a row printed under
        // the wrong user fails twice: missing on its own page and present on the other. Bruno's
        // page, for example, must show 9002 and 9003 with his rights and none of the other nine
        // lines.
        for (const Privilegio& p : kPrivilegios) {
            const bool aqui = listavel(p) && p.usuario == esperados[i];
            EXPECT_EQ(posicao(paginas[i].texto, linha_detalhe(p)) >= 0, aqui)
                << p.usuario << " " << p.tela;
            if (aqui) {
                // Under its module and routine headers.
                const Tela* t = tela(p.tela);
                EXPECT_TRUE(paginas[i].texto.contains(nome_modulo(t->modulo)));
                EXPECT_TRUE(paginas[i].texto.contains(nome_rotina(t->rotina)));
            }
        }
    }
    // Inactive, blocked, missing screens and another company's rows are nowhere.
    for (const char* ausente : {"TELA INATIVA", "TELA BLOQUEADA", "9999"}) {
        EXPECT_FALSE(texto.contains(QLatin1String(ausente))) << ausente;
    }
    // The whole result stays read.
    auto* r = dynamic_cast<forms::JanelaRelatorio*>(j.get());
    ASSERT_NE(r, nullptr);
    // The query must still hold its rows after printing: seven, the number of rows that pass
    // listavel.
    EXPECT_EQ(r->query1().recordCount(),
              static_cast<int>(
                  std::count_if(std::begin(kPrivilegios), std::end(kPrivilegios), listavel)));
}

// Codes typed, in the order the boxes are ticked (0: box left unticked).
struct CasoFiltro {
    const char* nome;
    std::vector<std::pair<int, int>> marcados;  // index into kFiltros, code
};
// Each case leaves at least one row to print, since an empty result would give a message instead
// of a printout. "routine, then user" keeps 9002 alone, because Bruno's other screen, 9003, is in
// routine 31; "all four backwards" keeps only user 1 on 9001. The ticking order often runs against
// the order of the block, which must not follow it.
const CasoFiltro kCasosFiltro[] = {
    {"user 5", {{0, 5}}},
    {"screen ticked before module", {{3, 9003}, {1, 10}}},
    {"module ticked before user", {{1, 2}, {0, 5}}},
    {"routine, then user", {{2, 32}, {0, 11}}},
    {"all four backwards", {{3, 9001}, {2, 31}, {1, 2}, {0, 1}}},
};

TEST_F(PrivilegioRelatorioTest, FiltersListTheirRowsAndPrintTheirBlockInAFixedOrder) {
    for (const CasoFiltro& c : kCasosFiltro) {
        SCOPED_TRACE(c.nome);
        auto j = abre();
        Driver d(j.get());
        // Indexed like kFiltros, with 0 standing for a box left unticked, so 0 itself cannot be
        // used as a code in a case.
        int codigos[4] = {0, 0, 0, 0};
        for (const auto& [filtro, codigo] : c.marcados) {
            filtra(d, kFiltros[filtro].chave, codigo);
            codigos[filtro] = codigo;
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty());
        // One line per ticked filter, user, module, routine, screen, each on a line of its own.
        qsizetype anterior = -1;
        for (int f = 0; f < 4; ++f) {
            if (!codigos[f]) {
                continue;
            }
            // Picks the table that matches the filter's index. The screen branch reads the result
            // of tela directly, so a screen code in kCasosFiltro has to exist in kTelas.
            const QString texto_descricao = f == 0   ? nome_usuario(codigos[f])
                                            : f == 1 ? nome_modulo(codigos[f])
                                            : f == 2
                                                ? nome_rotina(codigos[f])
                                                : QString::fromUtf8(tela(codigos[f])->descricao);
            const qsizetype aqui = posicao(
                texto,
                linha_impressa({QString::fromUtf8(kFiltros[f].rotulo), QString::number(codigos[f]),
                                QStringLiteral("- ") + texto_descricao},
                               true));
            // Checks presence and order at once: a missing line gives -1, which is never greater
            // than the previous position.
            EXPECT_GT(aqui, anterior) << kFiltros[f].rotulo;
            anterior = aqui;
        }
        for (const Privilegio& p : kPrivilegios) {
            const Tela* t = tela(p.tela);
            // An unticked filter, code 0, lets each row through, and the ticked ones must all hold
            // together. listavel comes first, which also guarantees that t is not null when its
            // module and routine are read.
            const bool esperado = listavel(p) && (!codigos[0] || p.usuario == codigos[0]) &&
                                  (!codigos[1] || t->modulo == codigos[1]) &&
                                  (!codigos[2] || t->rotina == codigos[2]) &&
                                  (!codigos[3] || p.tela == codigos[3]);
            EXPECT_EQ(posicao(texto, linha_detalhe(p)) >= 0, esperado)
                << p.usuario << " " << p.tela;
        }
        EXPECT_TRUE(mensagens().isEmpty());
    }
}

TEST_F(PrivilegioRelatorioTest, AnUnknownOrEmptyCodeStopsWithItsFiltersMessage) {
    for (const Filtro& f : kFiltros) {
        // 777 is a code no record has, and the empty text is a field ticked but never filled; both
        // must end in the same message.
        for (const char* digitado : {"777", ""}) {
            SCOPED_TRACE(std::string(f.chave) + " '" + digitado + "'");
            auto j = abre();
            Driver d(j.get());
            // A valid filter ahead of it does not hide it.
            if (QLatin1String(f.chave) != QLatin1String("usuario_sistema")) {
                filtra(d, "usuario_sistema", 5);
            }
            // These steps are not left to filtra because it ends with Tab, and leaving the field
            // empties an unknown code. Here the button is pressed straight after typing.
            d.clica(QStringLiteral("cbfiltrar_") + QLatin1String(f.chave));
            d.digita(QStringLiteral("edt") + QLatin1String(f.chave), QLatin1String(digitado));
            // comJanelas returns the windows opened during the action. An empty list shows that
            // the check stopped the report before its destination dialog, and the focus must then
            // be on the field at fault.
            const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
            EXPECT_TRUE(abertas.isEmpty());
            EXPECT_EQ(
                mensagens(),
                QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(f.assunto) +
                            QStringLiteral(" não Informado. Preencha o Campo para Continuar...")});
            EXPECT_EQ(d.focado(), QStringLiteral("edt") + QLatin1String(f.chave));
        }
    }
}

// Leaving a code field: a known code names its row, anything else empties both fields.
struct CasoSaida {
    int filtro;
    const char* digitado;
    const char* codigo;
    const char* descricao;
};
// All cases run in one window, so their order matters: 77 follows 11, 99 follows 10 and 9999
// follows 9003, which means each unknown code meets fields already filled and has to empty them.
// "1a0" expects the letter to be dropped, leaving 10. 9999 appears in a privilege row but has no
// screen record, so it counts as unknown.
const CasoSaida kCasosSaida[] = {
    {0, "5", "5", "CARLA OPERADORA"},
    {0, "11", "11", "BRUNO CAIXA"},
    {0, "77", "", ""},
    {1, "1a0", "10", "AUDITORIA"},
    {1, "99", "", ""},
    {2, "32", "32", "LANCAMENTOS"},
    {3, "9003", "9003", "LOG DE ACESSOS"},
    {3, "9999", "", ""},
};

TEST_F(PrivilegioRelatorioTest, LeavingACodeFieldNamesItsRowOrEmptiesIt) {
    auto j = abre();
    Driver d(j.get());
    // All four boxes are ticked once before the loop, as the code fields are hidden until then and
    // a further click would hide them again.
    for (const Filtro& f : kFiltros) {
        d.clica(QStringLiteral("cbfiltrar_") + QLatin1String(f.chave));
    }
    for (const CasoSaida& c : kCasosSaida) {
        const Filtro& f = kFiltros[c.filtro];
        SCOPED_TRACE(std::string(f.chave) + " " + c.digitado);
        d.digita(QStringLiteral("edt") + QLatin1String(f.chave), QLatin1String(c.digitado));
        d.tecla(Qt::Key_Tab);
        EXPECT_EQ(d.texto(QStringLiteral("edt") + QLatin1String(f.chave)), QLatin1String(c.codigo));
        EXPECT_EQ(d.texto(QLatin1String(f.descricao)), QString::fromUtf8(c.descricao));
    }
    EXPECT_TRUE(mensagens().isEmpty());
}

TEST_F(PrivilegioRelatorioTest, KeysOfTheCodeFieldsOpenTheirWindows) {
    auto j = abre();
    Driver d(j.get());
    for (const Filtro& f : kFiltros) {
        d.clica(QStringLiteral("cbfiltrar_") + QLatin1String(f.chave));
    }
    // F3 in the user field opens the user registration; F2 anywhere the product lookup.
    confereTeclasAbremTelas(d, {{"edtusuario_sistema", Qt::Key_F3, "frmcad_usuario_sistema"},
                                {"edtmodulo_sistema", Qt::Key_F2, "frmcons_produto_individual"},
                                {"edttela_sistema", Qt::Key_F2, "frmcons_produto_individual"}});
    // F3 elsewhere opens nothing.
    for (const char* campo : {"edtmodulo_sistema", "edtrotina_sistema", "edttela_sistema"}) {
        SCOPED_TRACE(campo);
        d.foca(QLatin1String(campo));
        EXPECT_TRUE(comJanelas([&] { d.tecla(Qt::Key_F3); }).isEmpty());
    }
    // F4 opens the row's lookup with the description as the search text; the code chosen
    // fills both fields, none chosen leaves them as they were.
    struct CasoConsulta {
        int filtro;
        int escolhido;
        const char* descricao;
    };
    // The last case depends on the second: choosing 12 put BALANCO in the module field, and a
    // lookup that returns 0 must leave it there. It is also the case that opens a lookup with a
    // description already filled in, so it shows that the text really is handed over.
    const CasoConsulta casos[] = {{0, 11, "BRUNO CAIXA"},
                                  {1, 12, "BALANCO"},
                                  {2, 31, "CADASTROS BASICOS"},
                                  {3, 9006, "CONFERENCIA DE ESTOQUE"},
                                  {1, 0, "BALANCO"}};
    for (const CasoConsulta& c : casos) {
        const Filtro& f = kFiltros[c.filtro];
        SCOPED_TRACE(std::string(f.consulta) + " " + std::to_string(c.escolhido));
        // Read before F4, because a choice replaces the description and the lookup must have
        // received the old one.
        const QString antes = d.texto(QLatin1String(f.descricao));
        // Stands in for the lookup window while this variable lives, answering with the given
        // code, and records how often it was opened and with which text.
        TelaSubstituta consulta(QLatin1String(f.consulta), c.escolhido);
        d.foca(QStringLiteral("edt") + QLatin1String(f.chave));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.texto_recebido, antes);
        // Once the lookup has closed, the global title must be the report's own.
        EXPECT_EQ(titulo_tela_atual, kTitulo);
        EXPECT_EQ(d.texto(QLatin1String(f.descricao)), QString::fromUtf8(c.descricao));
        if (c.escolhido) {
            EXPECT_EQ(d.texto(QStringLiteral("edt") + QLatin1String(f.chave)),
                      QString::number(c.escolhido));
        }
    }
}

// Which order prints and the user and module headers in the order they come.
struct CasoOrdem {
    const char* nome;
    std::vector<const char*> cliques;
    // The order expected on paper, kept apart from the two box states because they do not
    // determine it one to one.
    bool numerica;
    bool caixa_numerica;
    bool caixa_alfabetica;
};
// The two boxes exclude each other: ticking one unticks the other. Clicking Numérica twice leaves
// both unticked, and the report then still prints by name.
const CasoOrdem kCasosOrdem[] = {
    {"as opened", {}, false, false, true},
    {"Numérica", {"cbordem_numerica"}, true, true, false},
    {"Numérica, then Alfabética", {"cbordem_numerica", "cbordem_alfabetica"}, false, false, true},
    {"Numérica ticked and unticked", {"cbordem_numerica", "cbordem_numerica"}, false, false, false},
};

TEST_F(PrivilegioRelatorioTest, NumericOrderSortsUsersModulesAndRoutinesByNumber) {
    for (const CasoOrdem& c : kCasosOrdem) {
        SCOPED_TRACE(c.nome);
        auto j = abre();
        Driver d(j.get());
        for (const char* caixa : c.cliques) {
            d.clica(QLatin1String(caixa));
        }
        // A check box reads as "2" when ticked and "1" when not.
        EXPECT_EQ(d.texto(QStringLiteral("cbordem_numerica")) == QLatin1String("2"),
                  c.caixa_numerica);
        EXPECT_EQ(d.texto(QStringLiteral("cbordem_alfabetica")) == QLatin1String("2"),
                  c.caixa_alfabetica);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty());
        // The expected order is worked out from kPrivilegios instead of being written down: first
        // the users and each one's modules without repeats, then both sorted by the rule of the
        // case.
        std::vector<int> usuarios;
        std::map<int, std::vector<int>> modulos;  // each user's listed modules
        for (const Privilegio& p : kPrivilegios) {
            if (!listavel(p)) {
                continue;
            }
            if (std::find(usuarios.begin(), usuarios.end(), p.usuario) == usuarios.end()) {
                usuarios.push_back(p.usuario);
            }
            auto& m = modulos[p.usuario];
            if (std::find(m.begin(), m.end(), tela(p.tela)->modulo) == m.end()) {
                m.push_back(tela(p.tela)->modulo);
            }
        }
        // Takes codes and names together so that one rule serves users and modules. User 1 has
        // modules 2, 10 and 12: by number they stay 2, 10, 12; by name they become AUDITORIA (10),
        // BALANCO (12), COMPRAS (2). Comparing the codes as text would put 10 and 12 before 2.
        const auto menor = [&c](int a, int b, const QString& na, const QString& nb) {
            return c.numerica ? a < b : na < nb;
        };
        std::sort(usuarios.begin(), usuarios.end(),
                  [&](int a, int b) { return menor(a, b, nome_usuario(a), nome_usuario(b)); });
        const std::vector<PaginaUsuario> paginas = paginas_usuarios(texto);
        ASSERT_EQ(paginas.size(), usuarios.size());
        for (std::size_t i = 0; i < usuarios.size(); ++i) {
            EXPECT_EQ(paginas[i].usuario, usuarios[i]);
            std::vector<int> m = modulos[usuarios[i]];
            std::sort(m.begin(), m.end(),
                      [&](int a, int b) { return menor(a, b, nome_modulo(a), nome_modulo(b)); });
            // Starts again for each user, as the positions are counted within that user's page.
            qsizetype anterior = -1;
            for (int modulo : m) {
                const qsizetype aqui =
                    posicao(paginas[i].texto, linha_impressa({nome_modulo(modulo)}, true));
                EXPECT_GT(aqui, anterior) << usuarios[i] << " " << modulo;
                anterior = aqui;
            }
        }
    }
}

// User 1 in module 12 and user 11 in module 2 are two groups, never one key.
TEST_F(PrivilegioRelatorioTest, GroupKeysOfDifferentUsersAndModulesNeverMeet) {
    // Gives user 1 a second screen in module 12, in routine 31, beside 9006 in routine 32. Written
    // without a separator, user 1 with module 12 and user 11 with module 2 would both read "112",
    // which is the clash this test is after.
    executa(
        "INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO, MODULO_SISTEMA, ROTINA_SISTEMA, "
        "INATIVO, "
        "BLOQUEADO) VALUES (9007, 'frmteste_9007', 'FECHAMENTO', 12, 31, '1', '1')");
    executa(
        "INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, USUARIO_SISTEMA, TELA_SISTEMA, "
        "PERMITE_CONSULTAR, "
        "PERMITE_GRAVAR, PERMITE_EXCLUIR, USA_SENHA_PREVENCAO_ALTERACAO) VALUES (1, 1, 9007, "
        "'Sim', 'Sim', "
        "'Sim', 'Sim')");
    auto j = abre();
    Driver d(j.get());
    comJanelas([&] {
        d.clica(QStringLiteral("btnfiltrar"));
    });  // destination dialog left: nothing printed
    auto& q = dynamic_cast<forms::JanelaRelatorio&>(*j).query1();
    std::map<std::pair<int, int>, QString> modulo;  // (user, module) -> key
    for (q.first(); !q.eof(); q.next()) {
        const int u = q.fieldByName("P_USUARIO_SISTEMA").asInteger();
        const Tela* t = tela(q.fieldByName("P_TELA_SISTEMA").asInteger());
        // Screen 9007 exists only in the database, not in kTelas, so a null here stands for it and
        // its module is given by hand.
        const int m = t ? t->modulo : 12;
        // TS_MODULO_SISTEMA is read as text because the query returns the group key in it, not the
        // bare module number. Several screens of one user and module write the same map entry.
        modulo[{u, m}] = q.fieldByName("TS_MODULO_SISTEMA").asString();
    }
    // Both pairs must be present before the comparison, since operator[] would otherwise create an
    // empty key for a missing one.
    ASSERT_TRUE(modulo.count({1, 12}) && modulo.count({11, 2}));
    EXPECT_NE(modulo[std::make_pair(1, 12)], modulo[std::make_pair(11, 2)]);
    // Every pair of (user, module) has its own key.
    std::vector<QString> chaves;
    for (const auto& [par, chave] : modulo) {
        chaves.push_back(chave);
    }
    // Sorting brings equal keys together, so adjacent_find needs only one pass to find a repeat.
    // The iterator in the message is followed only when the check fails, so the end position is
    // not dereferenced on success.
    std::sort(chaves.begin(), chaves.end());
    const auto repetida = std::adjacent_find(chaves.begin(), chaves.end());
    EXPECT_TRUE(repetida == chaves.end()) << "key shared: " << repetida->toStdString();
}

// Rows whose user has no name or is not among the users, and a screen whose module and routine
// are missing, keep the places their empty texts give them: those users first, by code, and
// the screen with no module first within its user; nothing is lost or repeated.
TEST_F(PrivilegioRelatorioTest, UsersAndModulesWithoutNamesKeepTheirPlaces) {
    executa("INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME, LOGIN, CADASTRO_PRECO_CUSTO_PRODUTO)"
            " VALUES (1, 40, NULL, 'U40', '1')");
    // User 30 is not among the users; user 12 shares Bruno's name.
    executa("INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME, LOGIN, CADASTRO_PRECO_CUSTO_PRODUTO)"
            " VALUES (1, 12, 'BRUNO CAIXA', 'U12', '1')");
    executa("INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO, MODULO_SISTEMA, ROTINA_SISTEMA, INATIVO,"
            " BLOQUEADO) VALUES (9008, 'frmteste_9008', 'SEM MODULO', 77, 88, '1', '1')");
    // Eight rows on top of the seven of SetUp, hence fifteen entries in each expected list. User
    // 11 gains 9001 and 9008 beside his 9002 and 9003, which puts known modules and a missing one
    // within one user.
    for (int u : {40, 30, 12, 11}) {
        for (int t : {9008, 9001}) {
            executa("UPDATE OR INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, USUARIO_SISTEMA, TELA_SISTEMA,"
                    " PERMITE_CONSULTAR, PERMITE_GRAVAR, PERMITE_EXCLUIR, USA_SENHA_PREVENCAO_ALTERACAO)"
                    " VALUES (1, " + std::to_string(u) + ", " + std::to_string(t) +
                    ", 'Sim', 'Não', 'Não', 'Não') MATCHING (EMPRESA, USUARIO_SISTEMA, TELA_SISTEMA)");
        }
    }
    struct Caso {
        const char* nome;
        bool numerica;
        std::vector<std::pair<int, int>> esperadas;  // (user, screen) in the order read
    };
    // By name, 30 and 40 have none and lead by code, and 11 and 12 share a name, so their codes
    // settle it. Within user 11 comes 9008 without a module, then AUDITORIA (9003), then COMPRAS
    // with routine 31 (9001) before 32 (9002). By number the missing module still counts as 77, so
    // 9008 moves behind modules 2 and 10 to the end of its user.
    const Caso casos[] = {
        {"Alfabética", false,
         {{30, 9008}, {30, 9001}, {40, 9008}, {40, 9001}, {1, 9003}, {1, 9006}, {1, 9001}, {11, 9008},
          {11, 9003}, {11, 9001}, {11, 9002}, {12, 9008}, {12, 9001}, {5, 9001}, {5, 9002}}},
        {"Numérica", true,
         {{1, 9001}, {1, 9003}, {1, 9006}, {5, 9001}, {5, 9002}, {11, 9001}, {11, 9002}, {11, 9003},
          {11, 9008}, {12, 9001}, {12, 9008}, {30, 9001}, {30, 9008}, {40, 9001}, {40, 9008}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre();
        Driver d(j.get());
        if (c.numerica) {
            d.clica(QStringLiteral("cbordem_numerica"));
        }
        comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
        auto& q = dynamic_cast<forms::JanelaRelatorio&>(*j).query1();
        std::vector<std::pair<int, int>> lidas;
        for (q.first(); !q.eof(); q.next()) {
            lidas.emplace_back(q.fieldByName("P_USUARIO_SISTEMA").asInteger(),
                               q.fieldByName("P_TELA_SISTEMA").asInteger());
            if (lidas.back().second == 9008) {
                // The missing module leaves its description null but must not drop the row or the
                // screen's own description.
                EXPECT_TRUE(q.fieldByName("MS_DESCRICAO").isNull());
                EXPECT_EQ(q.fieldByName("TS_DESCRICAO").asString(), QStringLiteral("SEM MODULO"));
            }
            if (lidas.back().first == 12) {
                EXPECT_EQ(q.fieldByName("US_NOME").asString(), QStringLiteral("BRUNO CAIXA"));
            }
        }
        // Compares the whole sequence, so a lost row, a repeated one or a swapped pair each fail.
        EXPECT_EQ(lidas, c.esperadas);
    }
}

TEST_F(PrivilegioRelatorioTest, NothingToListSaysSoAndOpensNoDialog) {
    auto j = abre();
    Driver d(j.get());
    // An inactive screen exists, so the filter passes; it has nothing to list.
    filtra(d, "tela_sistema", 9004);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_tela_sistema")), QStringLiteral("TELA INATIVA"));
    const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Informação: Não existem dados a serem exibidos no "
                                         "relatório. Verifique a sua seleção...")});
}

// The printer: destination 2 prints, 3 asks the printer set-up first, 0 prints nothing.
TEST_F(PrivilegioRelatorioTest, PrinterDestinationsPrintTheSamePages) {
    QTemporaryDir dir;
    // Printer options and the set-up function are globals of the forms code, so this test replaces
    // them and puts them back at the end. Two separate files show which of the two sets of options
    // was used.
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("impressora.pdf"));
    const QString configurada = dir.filePath(QStringLiteral("configurada.pdf"));
    // Takes the place of the set-up window. It holds configurada by reference, so it must not stay
    // installed once this test's locals are gone.
    forms::configura_impressora_relatorios = [&](QWidget*) -> std::optional<report::PrintOptions> {
        report::PrintOptions o;
        o.outputFile = configurada;
        return o;
    };
    struct CasoDestino {
        const char* nome;
        bool configurar;
        bool ok;
        // Points at one of the two file names themselves, because the check below compares
        // addresses, not texts.
        const QString* arquivo;  // where it prints; none: nowhere
    };
    const CasoDestino casos[] = {{"printer", false, true, &forms::impressora_relatorios.outputFile},
                                 {"printer with set-up", true, true, &configurada},
                                 {"dialog left", false, false, nullptr}};
    for (const CasoDestino& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both files are removed before each case, so a file found afterwards was printed by this
        // one and not by the case before.
        QFile::remove(forms::impressora_relatorios.outputFile);
        QFile::remove(configurada);
        auto j = abre();
        Driver d(j.get());
        filtra(d, "usuario_sistema", 11);
        // The second argument acts on the destination dialog that the button opens. For "dialog
        // left" it returns without touching anything, which must print to neither file.
        comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }, {[&c](Driver& destino) {
                       if (!c.ok) {
                           return;
                       }
                       destino.clica(QStringLiteral("rbImpressora"));
                       if (c.configurar) {
                           destino.clica(QStringLiteral("cbConfigurar"));
                       }
                       destino.clica(QStringLiteral("btnok"));
                   }});
        // Runs over both files, so the case checks that the expected one was written and that the
        // other was not. The element type is spelled out because one address is to a const text
        // and the other is not, and a plain braced list could not deduce a common type.
        for (const QString* arquivo : std::initializer_list<const QString*>{
                 &forms::impressora_relatorios.outputFile, &configurada}) {
            EXPECT_EQ(QFile::exists(*arquivo), arquivo == c.arquivo) << arquivo->toStdString();
        }
        // A missing file has already been reported above, so its text is not read.
        if (c.arquivo && QFile::exists(*c.arquivo)) {
            const QString texto = report::testing::pdfText(*c.arquivo);
            EXPECT_TRUE(texto.contains(kTitulo));
            EXPECT_GE(
                posicao(texto, linha_impressa({QStringLiteral("11"), QStringLiteral("BRUNO CAIXA")},
                                              true)),
                0);
            // Index 8 is user 11 on screen 9002, one of the two rows left by the filter on that
            // user.
            EXPECT_GE(posicao(texto, linha_detalhe(kPrivilegios[8])), 0);
        }
    }
    // Restores the globals for later tests. The checks above are all EXPECT, not ASSERT, so a
    // failed one still reaches these two lines.
    forms::impressora_relatorios = {};
    forms::configura_impressora_relatorios = nullptr;
}

TEST_F(PrivilegioRelatorioTest, AUserWithoutTheRightToConsultSeesTheRefusal) {
    // Hands over a way to build the window, not a window already open: abre would have shown it
    // before the helper took over.
    confereDireitosAoMostrar(kTela, [this] { return criaTela(kTela); });
}

TEST_F(PrivilegioRelatorioTest, TheMenuEntryOpensThisWindow) {
    // The entry is looked up by name and must be found before e is followed. Its caption,
    // "Relatório do Privilégio de Acesso", differs from the window title, "Relatório dos
    // Privilégios de Acesso", so the two are checked separately.
    const auto& arvore = arvore_menu();
    const auto e = std::find_if(arvore.begin(), arvore.end(), [](const EntradaMenu& x) {
        return QLatin1String(x.nome) == QLatin1String("rel_privilegio_acesso");
    });
    ASSERT_NE(e, arvore.end());
    EXPECT_EQ(QString::fromUtf8(e->legenda),
              QStringLiteral("7.1 - Relatório do Privilégio de Acesso"));
    EXPECT_EQ(janela_entrada(*e), kTela);
    // Built from the name the menu entry gives, not through abre, so that the path from the menu
    // to the window is what gets tested.
    auto j = criaTela(janela_entrada(*e));
    ASSERT_NE(dynamic_cast<forms::JanelaRelatorio*>(j.get()), nullptr);
    EXPECT_EQ(j->windowTitle(), kTitulo);
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    // As it opens: no filter ticked, every code row hidden, "Alfabética" ticked, the user box
    // focused.
    for (const Filtro& f : kFiltros) {
        EXPECT_EQ(d.texto(QStringLiteral("cbfiltrar_") + QLatin1String(f.chave)),
                  QStringLiteral("1"));
        EXPECT_FALSE(d.visivel(QStringLiteral("edt") + QLatin1String(f.chave)));
        EXPECT_FALSE(d.visivel(QLatin1String(f.descricao)));
    }
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_usuario_sistema"));
}

}  // namespace privilegio_relatorio_teste
}  // namespace zx::test
