// The hours employees logged on service orders, through the report window: the totals per
// order, per employee and overall in hours and minutes past 24, what counts nothing, the
// grouping and order boxes, the filters and the employee field. The entries are written here,
// the expected totals worked out from them and the printout read from the preview's PDF.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "reports/sales/relatorio_vendas_teste.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace zx::test {
namespace horas_trabalhadas_teste {

const QString kTela = QStringLiteral("frmrel_ordem_servico_horas_trabalhada");

constexpr int kBruno = 51;
constexpr int kAna = 52;
constexpr int kCaio = 53;
constexpr int kVendedorOutraEmpresa = 60;
constexpr int kFuncionarioOutraEmpresa = 61;

struct Ordem {
    int numero;
    QDate emissao;
    QDate fechamento;  // null: still open
    const char* status;
};

// One time entry as the employee window stores it; `total` nullptr is a NULL column.
struct Entrada {
    int numero;
    int seq;
    int funcionario;
    QDate dia;
    const char* inicial;
    const char* final_;
    const char* total;
};

const std::map<int, QString> kNomes{{kBruno, QStringLiteral("BRUNO MECANICO")},
                                    {kAna, QStringLiteral("ANA MECANICA")},
                                    {kCaio, QStringLiteral("CAIO AJUDANTE")}};

const std::vector<Ordem> kOrdens = {
    {101, QDate(2025, 3, 1), QDate(), "Aberta"},
    {102, QDate(2025, 3, 5), QDate(2025, 3, 10), "Faturada"},
    {103, QDate(2025, 3, 20), QDate(2025, 3, 21), "Cancelada"},
};

const std::vector<Entrada> kEntradas = {
    // Four days of eight hours: 32:00, not 08:00.
    {101, 1, kBruno, QDate(2025, 3, 2), "08:00", "16:00", "08:00"},
    {101, 2, kBruno, QDate(2025, 3, 3), "08:00", "16:00", "08:00"},
    {101, 3, kBruno, QDate(2025, 3, 4), "08:00", "16:00", "08:00"},
    {101, 4, kBruno, QDate(2025, 3, 5), "08:00", "16:00", "08:00"},
    {101, 5, kCaio, QDate(2025, 3, 2), "13:00", "14:15", "01:15"},
    // 27 hours and 30 minutes, one entry written twice.
    {102, 1, kAna, QDate(2025, 3, 6), "07:00", "17:00", "10:00"},
    {102, 2, kAna, QDate(2025, 3, 7), "07:00", "17:00", "10:00"},
    {102, 3, kAna, QDate(2025, 3, 7), "07:00", "17:00", "10:00"},
    {102, 4, kAna, QDate(2025, 3, 8), "08:00", "15:30", "07:30"},
    // Past midnight the window stores 00:00; an empty or unreadable total counts nothing.
    {102, 5, kCaio, QDate(2025, 3, 6), "22:00", "02:00", "00:00"},
    {102, 6, kCaio, QDate(2025, 3, 7), "08:00", "09:00", nullptr},
    {102, 7, kCaio, QDate(2025, 3, 8), "08:00", "09:00", ""},
    {102, 8, kCaio, QDate(2025, 3, 9), "08:00", "09:30", "ab:cd"},
    // A cancelled order's work counts as well.
    {103, 1, kAna, QDate(2025, 3, 20), "09:00", "11:00", "02:00"},
};

// Minutes of a stored total, read here apart from the window: hours, ":" and minutes, or nothing.
int minutos(const char* total) {
    static const QRegularExpression hhmm(QStringLiteral("^(\\d+):([0-5]\\d)$"));
    const auto m = hhmm.match(QString::fromLatin1(total ? total : ""));
    return m.hasMatch() ? m.captured(1).toInt() * 60 + m.captured(2).toInt() : 0;
}

QString horas(int total) {
    return QStringLiteral("%1:%2")
        .arg(total / 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

// Entries equal in every printed column are one line.
using Chave = std::tuple<int, int, QDate, QString, QString, QString>;
Chave chave(const Entrada& e) {
    return {e.funcionario,
            e.numero,
            e.dia,
            QString::fromLatin1(e.inicial),
            QString::fromLatin1(e.final_),
            QString::fromLatin1(e.total ? e.total : "")};
}
std::vector<Entrada> distintas(const std::vector<Entrada>& entradas) {
    std::set<Chave> vistas;
    std::vector<Entrada> r;
    for (const Entrada& e : entradas) {
        if (vistas.insert(chave(e)).second) {
            r.push_back(e);
        }
    }
    return r;
}

// The totals the printout must show, in the order it prints them.
struct Esperado {
    QStringList ordens;        // each order footer
    QStringList funcionarios;  // "<name> ==> HH:MM"
    QString geral;
};

Esperado agrupadoPorNome(const std::vector<Entrada>& entradas) {
    std::map<std::pair<QString, int>, std::map<int, int>>
        porFuncionario;  // (name, code) -> order -> minutes
    int geral = 0;
    for (const Entrada& e : distintas(entradas)) {
        porFuncionario[{kNomes.at(e.funcionario), e.funcionario}][e.numero] += minutos(e.total);
        geral += minutos(e.total);
    }
    Esperado r;
    for (const auto& [funcionario, ordens] : porFuncionario) {
        int soma = 0;
        for (const auto& [numero, m] : ordens) {
            r.ordens << horas(m);
            soma += m;
        }
        r.funcionarios << funcionario.first + QStringLiteral(" ==> ") + horas(soma);
    }
    r.geral = horas(geral);
    return r;
}

Esperado porOrdem(const std::vector<Entrada>& entradas) {
    std::map<int, int> ordens;
    int geral = 0;
    for (const Entrada& e : distintas(entradas)) {
        ordens[e.numero] += minutos(e.total);
        geral += minutos(e.total);
    }
    Esperado r;
    for (const auto& [numero, m] : ordens) {
        r.ordens << horas(m);
    }
    r.geral = horas(geral);
    return r;
}

// What the PDF shows of the same, in its order.
Esperado lido(const QString& texto) {
    Esperado r;
    static const QRegularExpression ordem(
        QStringLiteral("Total da Ordem de Serviço ==>\\s+(\\d+:\\d\\d)"));
    for (auto it = ordem.globalMatch(texto); it.hasNext();) {
        r.ordens << it.next().captured(1);
    }
    static const QRegularExpression funcionario(
        QStringLiteral("(?m)^\\s*([A-Z][A-Z ]*[A-Z]) ==>\\s+(\\d+:\\d\\d)"));
    for (auto it = funcionario.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        r.funcionarios << m.captured(1) + QStringLiteral(" ==> ") + m.captured(2);
    }
    static const QRegularExpression geral(
        QStringLiteral("T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\. ==>\\s+(\\d+:\\d\\d)"));
    const auto m = geral.match(texto);
    r.geral = m.hasMatch() ? m.captured(1) : QString();
    return r;
}

// A printed line: the texts in order, apart by blanks only.
QRegularExpression linha(const QStringList& textos) {
    QStringList partes;
    for (const QString& t : textos) {
        partes << QRegularExpression::escape(t);
    }
    return QRegularExpression(QStringLiteral("(^|\\s)") + partes.join(QStringLiteral("\\s+")) +
                              QStringLiteral("(\\s|$)"));
}
int vezes(const QString& texto, const QRegularExpression& re) {
    int n = 0;
    for (auto it = re.globalMatch(texto); it.hasNext(); it.next()) {
        ++n;
    }
    return n;
}

class HorasTrabalhadasTest : public RelatorioVendasTest {
protected:
    void SetUp() override {
        RelatorioVendasTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        for (const auto& [codigo, nome] : kNomes) {
            pessoa(codigo, nome, "TIPO_FUNCIONARIO = '2', FUN_EMPRESA = 1");
        }
        pessoa(kVendedorOutraEmpresa, QStringLiteral("CARLOS VENDEDOR"),
               "TIPO_VENDEDOR = '2', VEN_EMPRESA = 2");
        pessoa(kFuncionarioOutraEmpresa, QStringLiteral("DIEGO DE FORA"),
               "TIPO_FUNCIONARIO = '2', FUN_EMPRESA = 2");
        for (const Ordem& o : kOrdens) {
            db::Statement st(
                banco(),
                "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, EMISSAO, DATA_FECHAMENTO, STATUS, "
                "EMISSAO_CRIPTOGRAFADO) VALUES (1, :N, :E, :F, :S, 'X')");
            st.param("N") = o.numero;
            st.param("E") = o.emissao;
            if (o.fechamento.isValid()) {
                st.param("F") = o.fechamento;
            }
            st.param("S") = QString::fromLatin1(o.status);
            st.execute();
        }
        for (const Entrada& e : kEntradas) {
            grava(e);
        }
        // Another company's order of the same number, its work not this company's.
        executa(
            "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, EMISSAO, STATUS, "
            "EMISSAO_CRIPTOGRAFADO) "
            "VALUES (2, 101, '2025-03-01', 'Aberta', 'X')");
        grava({101, 1, kBruno, QDate(2025, 3, 2), "08:00", "18:00", "10:00"}, 2);
    }

    void pessoa(int codigo, const QString& nome, const std::string& papeis) {
        db::Statement st(banco(), "INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (:C, :N)");
        st.param("C") = codigo;
        st.param("N") = nome;
        st.execute();
        executa("UPDATE CAD_PESSOA SET " + papeis + " WHERE CADASTRO = " + std::to_string(codigo));
    }

    // The entry on its order's item line, the item written first when the order has none of
    // that number.
    void grava(const Entrada& e, int empresa = 1) {
        for (int seq : {1, e.seq}) {
            db::Statement existe(banco(),
                                 "SELECT 1 FROM MOV_IT_ORDEM_SERVICO WHERE EMPRESA = :E AND NUMERO "
                                 "= :N AND SEQ = :S");
            existe.param("E") = empresa;
            existe.param("N") = e.numero;
            existe.param("S") = seq;
            existe.execute();
            if (!existe.next()) {
                db::Statement item(banco(),
                                   "INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, "
                                   "DESCRICAO_PRODUTO, UNIDADE_PRODUTO, DATA_INCLUSAO) "
                                   "VALUES (:E, :N, :S, 'MAO DE OBRA', 'HR', '2025-03-01')");
                item.param("E") = empresa;
                item.param("N") = e.numero;
                item.param("S") = seq;
                item.execute();
            }
        }
        db::Statement st(
            banco(),
            R"sql(INSERT INTO MOV_IT_ORDEM_SERVICO_FUNCIO (EMPRESA, NUMERO, ITEM, SEQ, FUNCIONARIO,
  DATA, HORA_INICIAL, HORA_FINAL, TOTAL_HORAS) VALUES (:E, :N, 1, :S, :F, :D, :I, :FI, :T))sql");
        st.param("E") = empresa;
        st.param("N") = e.numero;
        st.param("S") = e.seq;
        st.param("F") = e.funcionario;
        st.param("D") = QDateTime(e.dia, QTime(0, 0));
        st.param("I") = QString::fromLatin1(e.inicial);
        st.param("FI") = QString::fromLatin1(e.final_);
        if (e.total) {
            st.param("T") = QString::fromLatin1(e.total);
        }
        st.execute();
    }

    QString imprime(Driver& d) {
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        return texto;
    }

    QTemporaryDir pasta;
};

// The window opens on the employees by name: each employee's orders with their totals, the
// employee's own total under the name and the grand total, all past 24 hours where they run
// so; an entry written twice prints and counts once; printing again gives the same.
TEST_F(HorasTrabalhadasTest, GroupedByEmployeeInNameOrderWithTotalsPastADay) {
    auto j = criaTela(kTela);
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("cbagrupar_funcionario")), QStringLiteral("2"));
    EXPECT_EQ(d.texto(QStringLiteral("cbagrupar_nenhum")), QStringLiteral("1"));
    EXPECT_EQ(d.texto(QStringLiteral("cbordem_alfabetica")), QStringLiteral("2"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("cbordem_alfabetica")));

    const Esperado e = agrupadoPorNome(kEntradas);
    // The figures the entries were chosen for.
    ASSERT_TRUE(e.funcionarios.contains(QStringLiteral("BRUNO MECANICO ==> 32:00")));
    ASSERT_TRUE(e.ordens.contains(QStringLiteral("27:30")));

    const QString texto = imprime(d);
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(
        texto.contains(QStringLiteral("Relatório das Horas Trabalhadas nas Ordens de Serviço")));
    EXPECT_TRUE(texto.contains(
        linha({QStringLiteral("Número"), QStringLiteral("Data"), QStringLiteral("Hora Inicial"),
               QStringLiteral("Hora Final"), QStringLiteral("Total Horas")})));
    const Esperado l = lido(texto);
    EXPECT_EQ(l.ordens, e.ordens) << texto.toStdString();
    EXPECT_EQ(l.funcionarios, e.funcionarios) << texto.toStdString();
    EXPECT_EQ(l.geral, e.geral);
    // Employees by name, each under its code and name.
    qsizetype anterior = -1;
    for (const char* nome : {"ANA MECANICA", "BRUNO MECANICO", "CAIO AJUDANTE"}) {
        const auto m =
            QRegularExpression(QStringLiteral("Funcionário:\\s+\\d+\\s+") + QLatin1String(nome))
                .match(texto);
        EXPECT_TRUE(m.hasMatch()) << nome;
        EXPECT_GT(m.capturedStart(), anterior) << nome;
        anterior = m.capturedStart();
    }
    // The entry written twice is one line; the night shift shows its 00:00.
    EXPECT_EQ(vezes(texto, linha({QStringLiteral("102"), QStringLiteral("07/03/2025"),
                                  QStringLiteral("07:00"), QStringLiteral("17:00"),
                                  QStringLiteral("10:00")})),
              1);
    EXPECT_EQ(vezes(texto, linha({QStringLiteral("102"), QStringLiteral("06/03/2025"),
                                  QStringLiteral("22:00"), QStringLiteral("02:00"),
                                  QStringLiteral("00:00")})),
              1);

    // The same report saved twice from its preview, and filtered and printed again, adds
    // nothing to what was printed.
    const QString primeira = pasta.filePath(QStringLiteral("primeira.pdf"));
    const QString segunda = pasta.filePath(QStringLiteral("segunda.pdf"));
    comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
               {[](Driver& destino) {
                    destino.clica(QStringLiteral("rbVideo"));
                    destino.clica(QStringLiteral("btnok"));
                },
                [&](Driver& p) {
                    auto* previa = static_cast<report::PreviewWindow*>(p.janela());
                    previa->savePdf(primeira);
                    previa->savePdf(segunda);
                }});
    EXPECT_EQ(lido(report::testing::pdfText(primeira)).geral, e.geral);
    EXPECT_EQ(lido(report::testing::pdfText(segunda)).geral, e.geral);
    EXPECT_EQ(lido(imprime(d)).geral, e.geral);
}

// "Limpar" leaves the report ungrouped in numeric order: one footer per order, whoever worked
// on it, and the same grand total.
TEST_F(HorasTrabalhadasTest, AfterLimparOneTotalPerOrderInNumericOrder) {
    auto j = criaTela(kTela);
    Driver d(j.get());
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(d.texto(QStringLiteral("cbagrupar_nenhum")), QStringLiteral("2"));
    EXPECT_EQ(d.texto(QStringLiteral("cbagrupar_funcionario")), QStringLiteral("1"));
    EXPECT_EQ(d.texto(QStringLiteral("cbordem_numerica")), QStringLiteral("2"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("cbordem_alfabetica")));
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_data_emissao"));

    const Esperado e = porOrdem(kEntradas);
    const QString texto = imprime(d);
    const Esperado l = lido(texto);
    EXPECT_EQ(l.ordens, e.ordens) << texto.toStdString();
    EXPECT_TRUE(l.funcionarios.isEmpty());
    EXPECT_FALSE(texto.contains(QStringLiteral("Funcionário:")));
    EXPECT_EQ(l.geral, e.geral);
    EXPECT_EQ(l.geral, agrupadoPorNome(kEntradas).geral);
}

// The grouping and order boxes work on each other as the user ticks them.
TEST_F(HorasTrabalhadasTest, GroupingBoxesGovernTheOrderBoxes) {
    auto j = criaTela(kTela);
    Driver d(j.get());
    struct Caso {
        const char* caixa;
        const char* nenhum;
        const char* funcionario;
        const char* alfabetica;
        const char* numerica;
        bool alfabetica_livre;
    };
    const Caso casos[] = {
        {"cbagrupar_nenhum", "2", "1", "1", "2", false},
        {"cbagrupar_funcionario", "1", "2", "1", "2", true},
        {"cbordem_alfabetica", "1", "2", "2", "1", true},
        {"cbordem_numerica", "1", "2", "1", "2", true},
        {"cbordem_alfabetica", "1", "2", "2", "1", true},
        {"cbagrupar_nenhum", "2", "1", "1", "2", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        d.clica(QString::fromLatin1(c.caixa));
        EXPECT_EQ(d.texto(QStringLiteral("cbagrupar_nenhum")), QLatin1String(c.nenhum));
        EXPECT_EQ(d.texto(QStringLiteral("cbagrupar_funcionario")), QLatin1String(c.funcionario));
        EXPECT_EQ(d.texto(QStringLiteral("cbordem_alfabetica")), QLatin1String(c.alfabetica));
        EXPECT_EQ(d.texto(QStringLiteral("cbordem_numerica")), QLatin1String(c.numerica));
        EXPECT_EQ(d.habilitado(QStringLiteral("cbordem_alfabetica")), c.alfabetica_livre);
    }
}

// Each filter keeps its entries, the grand total is theirs and the filter band shows what was
// typed; "Limpar" between the cases.
TEST_F(HorasTrabalhadasTest, FiltersKeepTheirEntriesAndShowWhatWasTyped) {
    auto j = criaTela(kTela);
    Driver d(j.get());
    struct Caso {
        const char* caixa;
        std::vector<std::pair<const char*, const char*>> digitados;
        bool (*fica)(const Entrada&);
        QStringList banda;
    };
    const Caso casos[] = {
        {"cbfiltrar_data_emissao",
         {{"edtdata_emissao_inicial", "01/03/2025"}, {"edtdata_emissao_final", "06/03/2025"}},
         [](const Entrada& e) { return e.numero == 101 || e.numero == 102; },
         {QStringLiteral("Emissão ==>"), QStringLiteral("01/03/2025 à 06/03/2025")}},
        // An order still open has no closing date and is left out.
        {"cbfiltrar_data_fechamento",
         {{"edtdata_fechamento_inicial", "15/03/2025"}, {"edtdata_fechamento_final", "31/03/2025"}},
         [](const Entrada& e) { return e.numero == 103; },
         {QStringLiteral("Fechamento ==>"), QStringLiteral("15/03/2025 à 31/03/2025")}},
        {"cbfiltrar_funcionario",
         {{"edtfuncionario", "52"}},
         [](const Entrada& e) { return e.funcionario == kAna; },
         {QStringLiteral("Funcionário ==>"), QStringLiteral("52"),
          QStringLiteral("- ANA MECANICA")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QString::fromLatin1(c.caixa));
        for (const auto& [campo, valor] : c.digitados) {
            d.digita(QString::fromLatin1(campo), QString::fromLatin1(valor));
        }
        d.foca(QString::fromLatin1(c.caixa));
        std::vector<Entrada> ficam;
        for (const Entrada& e : kEntradas) {
            if (c.fica(e)) {
                ficam.push_back(e);
            }
        }
        const QString texto = imprime(d);
        const Esperado e = porOrdem(ficam);
        const Esperado l = lido(texto);
        EXPECT_EQ(l.ordens, e.ordens) << texto.toStdString();
        EXPECT_EQ(l.geral, e.geral);
        EXPECT_TRUE(texto.contains(linha(c.banda))) << texto.toStdString();
    }
}

// The employee field: an employee of this company is named; any other person is named and
// refused, an unknown code emptied silently; "Filtrar" stops on an empty field; the dates are
// checked first.
TEST_F(HorasTrabalhadasTest, EmployeeFieldTakesEmployeesOfTheCompanyOnly) {
    auto j = criaTela(kTela);
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_funcionario"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtfuncionario"));
    struct Caso {
        int codigo;
        const char* nome;      // what stays in the name field
        const char* mensagem;  // nullptr: none
    };
    const Caso casos[] = {
        {kAna, "ANA MECANICA", nullptr},
        {kVendedorOutraEmpresa, "",
         "Atenção: CARLOS VENDEDOR Não está configurado como Funcionário. Verifique..."},
        {kFuncionarioOutraEmpresa, "",
         "Atenção: DIEGO DE FORA Não está configurado como Funcionário. Verifique..."},
        {99, "", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        d.digita(QStringLiteral("edtfuncionario"), QString::number(c.codigo));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_funcionario")), QString::fromUtf8(c.nome));
        EXPECT_EQ(d.texto(QStringLiteral("edtfuncionario")),
                  *c.nome ? QString::number(c.codigo) : QString());
        EXPECT_EQ(mensagens(),
                  c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    }
    EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Funcionário não Informado. Preencha o Campo para Continuar...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtfuncionario"));

    d.clica(QStringLiteral("cbfiltrar_data_fechamento"));
    d.digita(QStringLiteral("edtdata_fechamento_inicial"), QStringLiteral("01/03/2025"));
    EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Data Final do Fechamento não Informado ou Inválido. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_fechamento_final"));
}

// F4 lists employees alone; F3 opens the person registration.
TEST_F(HorasTrabalhadasTest, EmployeeKeysOpenTheLookupAndTheRegistration) {
    auto j = criaTela(kTela);
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_funcionario"));
    consulta_clientes = consulta_vendedores = consulta_fornecedores = true;
    consulta_funcionarios = false;
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), kBruno);
        d.foca(QStringLiteral("edtfuncionario"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_TRUE(consulta_funcionarios);
    for (bool outro : {consulta_clientes, consulta_fornecedores, consulta_vendedores,
                       consulta_transportadoras, consulta_convenios}) {
        EXPECT_FALSE(outro);
    }
    EXPECT_EQ(d.texto(QStringLiteral("edtfuncionario")), QString::number(kBruno));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_funcionario")), QStringLiteral("BRUNO MECANICO"));
    {
        TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
        d.foca(QStringLiteral("edtfuncionario"));
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
    }
}

}  // namespace horas_trabalhadas_teste
}  // namespace zx::test
