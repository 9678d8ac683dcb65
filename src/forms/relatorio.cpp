/*
 * Builds a filter window from a DeclaracaoRelatorio and turns its ticked filters into an SQL
 * condition, a result set and a printed, previewed or gridded report. Filtering runs in a fixed
 * order: valida_filtros stores the checked values in the rows, monta_filtros makes the condition,
 * parameters and caption texts from them, filtra_dados runs the query, and imprime lays out the
 * page and sends it. Caminho decides the connection and whether rows are copied to tbtemp_ or read
 * through query1_. Lookups, captions and the destination travel through program-wide globals, so
 * the order of calls matters. The free functions build ready-made filters and page parts.
 */
#include "forms/relatorio.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/impressao_dos.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/udestino.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/report/engine.h"
#include "platform/report/error.h"
#include "platform/report/preview_window.h"
#include "platform/report/row_source.h"
#include "platform/report/text_mode.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/message_driver.h"
#include "platform/ui/modelo_grade.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zx::forms {

using db::ColumnInfo;

// One code filter on screen: its declaration, its widgets and what the last successful buscaCodigo
// found. Rows live behind unique_ptr in codigos_, so the pointers that the constructor's
// connections capture stay good while the vector grows.
struct JanelaRelatorio::LinhaCodigo {
    FiltroCodigo f;
    QCheckBox* cb = nullptr;
    QLineEdit* edt = nullptr;
    QLineEdit* descricao = nullptr;
    QToolButton* sb = nullptr;
    int codigo = 0;         // the value "Filtrar" validated
    QString valor_faixa;    // its `coluna_faixa`, read then
};

// One period filter. Which widgets exist depends on the declaration: cb is null for a required
// period, tipo is null without declared types, and the month and year combos exist for a monthly
// one alone. Test these pointers before use; inicial and final_ are created for each row.
struct JanelaRelatorio::LinhaData {
    FiltroData f;
    QCheckBox* cb = nullptr;
    QComboBox* tipo = nullptr;
    QLineEdit* inicial = nullptr;
    QLineEdit* final_ = nullptr;
    // A span of months.
    QComboBox* mes_inicial = nullptr;
    QComboBox* ano_inicial = nullptr;
    QLabel* ate_periodo = nullptr;
    QComboBox* mes_final = nullptr;
    QComboBox* ano_final = nullptr;
    // Written by valida_filtros and read by monta_filtros. A single-date filter stores the same
    // day in both; a monthly filter leaves them untouched, as its values are read from the combos.
    QDate de, ate;
    // The widgets that are shown and hidden together when the filter is ticked, in the order the
    // constructor lays them out.
    std::vector<QWidget*> entradas() const {
        if (f.mensal) {
            return {mes_inicial, ano_inicial, ate_periodo, mes_final, ano_final};
        }
        return {inicial, final_};
    }
    // A required period has no check box and counts as applied; the test of f.obrigatorio comes
    // first for that reason.
    bool aplicada() const { return f.obrigatorio || (cb && cb->isChecked()); }
};

namespace {

// Rows of query1 read at a time: a page and more, few enough for the first page to come at once.
constexpr int kLinhasPorLeitura = 200;

const QString kSemDados = QStringLiteral(
    "Não existem dados a serem exibidos no relatório. Verifique a sua seleção...");

void mostraSemDados() {
    ui::MessageRequest r;
    r.kind = QStringLiteral("Informação");
    r.text = kSemDados;
    ui::messageDriver().present(r);
}

std::string maiusculas(const QString& s) {
    return s.toUpper().toStdString();
}

// Rows of a client dataset as the report engine reads them. The engine asks for fields by
// name many times a row: each name is looked up once.
class LinhasDataSet : public report::RowSource {
public:
    // Keeps a reference to the dataset and takes its field list now, so the dataset must already
    // have its fields and must outlive this object. Should a name occur twice, the later index
    // replaces the earlier one in the hash.
    explicit LinhasDataSet(db::ClientDataSet& ds) : ds_(ds) {
        for (int i = 0; i < ds_.fieldCount(); ++i) {
            campos_ << QString::fromStdString(ds_.field(i).fieldName());
            indices_.insert(campos_.back(), i);
        }
    }
    void rewind() override { ds_.first(); }
    bool eof() const override { return ds_.eof(); }
    void next() override { ds_.next(); }
    QStringList fieldNames() const override { return campos_; }
    bool hasField(const QString& name) const override { return indices_.contains(name); }
    QVariant value(const QString& name) const override {
        const int i = indice(name);
        return variante(ds_.field(i), ds_.field(i).value());
    }
    qsizetype position() const override { return ds_.recNo(); }
    // Reads a given row through the dataset's own valueAt, apart from the first and next calls
    // that walk the rows; the field index is found in the same way as for the current row.
    QVariant valueAt(qsizetype position, const QString& name) const override {
        const int i = indice(name);
        return variante(ds_.field(i), ds_.valueAt(static_cast<int>(position), i));
    }

private:
    // Exact names come from the hash; another spelling falls to the dataset's search on each call.
    // A name unknown to both raises report::Error, so a mistyped column in a declaration shows up
    // as a report error and not as a blank cell.
    int indice(const QString& name) const {
        const auto it = indices_.constFind(name);
        if (it != indices_.cend()) {
            return *it;
        }
        // The dataset also knows its fields in another case.
        if (const db::Field* f = ds_.findField(name.toStdString())) {
            return f->index();
        }
        throw report::Error(QStringLiteral("Campo inexistente: ") + name);
    }
    // Turns a stored value into the QVariant the engine works with, going by the type of the value
    // and not of the column. Null becomes an invalid QVariant.
    static QVariant variante(const db::Field& f, const db::Value& v) {
        switch (v.type()) {
        case db::Value::Type::Null: return {};
        case db::Value::Type::Integer: return QVariant::fromValue<qlonglong>(v.asInt64());
        case db::Value::Type::Double: return v.asDouble();
        case db::Value::Type::Date: return v.asDate();
        case db::Value::Type::Timestamp: return v.asDateTime();
        case db::Value::Type::Time: return v.asTime();
        default:
            // A numeric column may hold its value in a form none of the cases above took; it is
            // handed on as a double so that masks and totals get a number instead of text.
            if (f.dataType() == ColumnInfo::Type::Numeric) {
                return v.asDouble();
            }
            return v.asString();
        }
    }

    db::ClientDataSet& ds_;
    QStringList campos_;
    QHash<QString, int> indices_;
};

// While the window has opened another over itself.
struct DialogoSobreRelatorio {
    explicit DialogoSobreRelatorio(int& n) : n_(n) { ++n_; }
    ~DialogoSobreRelatorio() { --n_; }
    DialogoSobreRelatorio(const DialogoSobreRelatorio&) = delete;
    DialogoSobreRelatorio& operator=(const DialogoSobreRelatorio&) = delete;

private:
    int& n_;
};

// A filter whose lookup is the person lookup.
bool consultaPessoa(const FiltroCodigo& f) {
    return std::string_view(f.tabela) == "CAD_PESSOA" || f.tela_consulta == QLatin1String("frmcons_pessoa");
}

// The kinds the filter declares or, with none declared, those its role column names (an
// expression may name several).
TiposPessoa tiposConsultados(const FiltroCodigo& f) {
    // Kinds that were declared win outright; the role column is not consulted to add to them.
    if (f.tipos_pessoa.algum()) {
        return f.tipos_pessoa;
    }
    const std::string_view papel = f.coluna_papel ? f.coluna_papel : "";
    // A plain substring search, so a role expression such as "TIPO_CLIENTE + TIPO_CONVENIO" would
    // switch on both clientes and convenios. Without a role column the text is empty, nothing
    // matches and all kinds stay off.
    const auto nomeia = [papel](std::string_view coluna) {
        return papel.find(coluna) != std::string_view::npos;
    };
    TiposPessoa t;
    t.clientes = nomeia("TIPO_CLIENTE");
    t.fornecedores = nomeia("TIPO_FORNECEDOR");
    t.vendedores = nomeia("TIPO_VENDEDOR");
    t.funcionarios = nomeia("TIPO_FUNCIONARIO");
    t.transportadoras = nomeia("TIPO_TRANSPORTADORA");
    t.convenios = nomeia("TIPO_CONVENIO");
    return t;
}

// The person lookup keeps the flags and the source the last caller left: each is set here, so
// it lists these kinds from the server and nothing else.
void preparaConsultaPessoa(const FiltroCodigo& f) {
    const TiposPessoa t = tiposConsultados(f);
    consulta_clientes = t.clientes;
    consulta_fornecedores = t.fornecedores;
    consulta_vendedores = t.vendedores;
    consulta_funcionarios = t.funcionarios;
    consulta_transportadoras = t.transportadoras;
    consulta_convenios = t.convenios;
    origem_dados = QStringLiteral("Servidor");
}

// A code kept as text: masked, or typed as it is stored.
bool chaveTexto(const FiltroCodigo& f) {
    return f.chave_texto || !f.mascara.isEmpty();
}

// Upper case as it is typed (a state's letters).
class MaiusculasValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the text in place and accepts it, so it changes letters and refuses nothing; length
    // is limited by the edit itself.
    State validate(QString& texto, int&) const override {
        texto = texto.toUpper();
        return Acceptable;
    }
};

QLineEdit* edit(QWidget* pai, const QString& nome, int largura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setFixedWidth(largura);
    return e;
}

}  // namespace

// A single-date filter: the constructor hides its second edit, valida_filtros sets both dates from
// the first, and monta_filtros passes the date as a parameter without adding a condition. The
// report's own statement has to use that parameter.
FiltroData data_referencia() {
    FiltroData referencia;
    referencia.legenda = QStringLiteral("Data da Referência");
    referencia.rotulo = QStringLiteral("Data Referência");
    referencia.nome_inicial = QStringLiteral("Data da Referência");
    referencia.unica = true;
    return referencia;
}

// The constructor names an edit "edt" + key + "_inicial", so this suits a window whose period has
// the key "data". Call it once, after the window is built: the search result is used untested, and
// after the renaming the old name is no longer there to find.
void nomeia_data_referencia(QWidget& janela) {
    janela.findChild<QLineEdit*>(QStringLiteral("edtdata_inicial"))->setObjectName(QStringLiteral("edtdata_referencia"));
}

// The order is part of the contract: a combo index plus 1 is the month number monta_filtros sends
// to the database, so index 0 must stay January and index 11 December.
const QStringList& meses_periodo() {
    static const QStringList meses{QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                                   QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
                                   QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                                   QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    return meses;
}

// Writes a condition for a span of months by comparing year and month apart, and stores the
// numbers under parameter names starting with nome. The start must not be after the end, which
// valida_filtros has checked for the window's own filters. The text opens with AND, so it has to
// follow an existing condition.
QString monta_condicao_periodo(const QString& coluna, int mes_inicial, int ano_inicial, int mes_final,
                               int ano_final, const std::string& nome,
                               std::map<std::string, db::Value>& parametros) {
    const QString p = QStringLiteral(":") + QString::fromStdString(nome);
    const QString ano = QStringLiteral("EXTRACT(YEAR FROM ") + coluna + u')';
    const QString mes = QStringLiteral("EXTRACT(MONTH FROM ") + coluna + u')';
    parametros[nome + "_ANO_INICIAL"] = ano_inicial;
    parametros[nome + "_MES_INICIAL"] = mes_inicial;
    parametros[nome + "_MES_FINAL"] = mes_final;
    // Within one year a single month range is enough: March to June 2024 gives year = 2024 and
    // month between 3 and 6, and no _ANO_FINAL parameter is defined.
    if (ano_inicial == ano_final) {
        return QStringLiteral("  AND ") + ano + QStringLiteral(" = ") + p + QStringLiteral("_ANO_INICIAL") +
               QStringLiteral("  AND ") + mes + QStringLiteral(" BETWEEN ") + p + QStringLiteral("_MES_INICIAL AND ") +
               p + QStringLiteral("_MES_FINAL");
    }
    parametros[nome + "_ANO_FINAL"] = ano_final;
    // Across years the span is cut into a first-year tail, whole years and a last-year head.
    // November 2022 to February 2025 gives months 11 to 12 of 2022, all of 2023 to 2024, and
    // months 1 to 2 of 2025. The outer parentheses hold the ORs together; without them the other
    // AND conditions would bind to one branch alone.
    QString texto = QStringLiteral("  AND (((") + ano + QStringLiteral(" = ") + p + QStringLiteral("_ANO_INICIAL) AND (") +
                    mes + QStringLiteral(" BETWEEN ") + p + QStringLiteral("_MES_INICIAL AND 12))");
    // Neighbouring years have no whole year between them. For 2023 to 2024 the bounds would be
    // 2024 and 2023, so the middle branch and its two parameters are left out.
    if (ano_final - ano_inicial > 1) {
        parametros[nome + "_ANO_SEGUINTE"] = ano_inicial + 1;
        parametros[nome + "_ANO_ANTERIOR"] = ano_final - 1;
        texto += QStringLiteral("   OR   (") + ano + QStringLiteral(" BETWEEN ") + p + QStringLiteral("_ANO_SEGUINTE AND ") +
                 p + QStringLiteral("_ANO_ANTERIOR)");
    }
    texto += QStringLiteral("   OR  ((") + ano + QStringLiteral(" = ") + p + QStringLiteral("_ANO_FINAL) AND (") + mes +
             QStringLiteral(" BETWEEN 1 AND ") + p + QStringLiteral("_MES_FINAL)))");
    return texto;
}

// An exclusive group in which exactly one box starts ticked, chosen by the argument. The user may
// still untick it, so a report has to cope with neither being marked.
GrupoOpcoes ordem_numerica_alfabetica(bool alfabetica) {
    return {QStringLiteral("gbordenar"),
            QStringLiteral(" Ordem "),
            true,
            {{QStringLiteral("cbordem_numerica"), QStringLiteral("Numérica"), !alfabetica},
             {QStringLiteral("cbordem_alfabetica"), QStringLiteral("Alfabética"), alfabetica}}};
}

// The boxes are not exclusive: both or neither may be ticked, and monta_ativos reads either case
// as no restriction. The names built here from the prefix are the ones to pass to monta_ativos.
GrupoOpcoes listar_ativos(const QString& prefixo) {
    return {QStringLiteral("gbfiltrar"),
            QStringLiteral(" Listar "),
            false,
            {{QStringLiteral("cblistar_") + prefixo + QStringLiteral("ativo"),
              QStringLiteral("Somente os Ativos"), true},
             {QStringLiteral("cblistar_") + prefixo + QStringLiteral("inativo"),
              QStringLiteral("Somente os Inativos"), false}}};
}

// Sets a global flag for the registration window about to open. Its signature fits the
// prepara_cadastro hook, which F3 runs just before abreTela.
void prepara_cadastro_fornecedor() {
    cadastra_fornecedor = true;
}

// The answer has three forms: nullopt accepts the person, a text refuses with that message, and an
// empty text refuses without one. The columns read here must be listed in colunas_teste, since
// buscaCodigo answers an empty text for a name that is not.
std::optional<QString> teste_fornecedor(const std::function<QString(const char*)>& coluna) {
    const auto sim = [&coluna](const char* c) { return coluna(c).trimmed() == QLatin1String("2"); };
    // A seller or an employee counts only for the company in use: with empresa_atual 1, a seller
    // whose VEN_EMPRESA is 3 is not accepted on that ground, though another flag may still accept
    // the same person.
    const auto daEmpresa = [&coluna](const char* c) {
        return coluna(c).trimmed() == QString::number(empresa_atual);
    };
    // Acceptance is tried before the refusals, so someone marked both as supplier and as client
    // passes and gets no message about being a client.
    if (sim("TIPO_FORNECEDOR") || (sim("TIPO_VENDEDOR") && daEmpresa("VEN_EMPRESA")) ||
        (sim("TIPO_FUNCIONARIO") && daEmpresa("FUN_EMPRESA")) || sim("TIPO_TRANSPORTADORA")) {
        return std::nullopt;
    }
    if (sim("TIPO_CLIENTE")) {
        return coluna("NOME") + QStringLiteral(" está configurado como Cliente. Verifique...");
    }
    if (sim("TIPO_CONVENIO")) {
        return coluna("NOME") + QStringLiteral(" está configurado como Convênio. Verifique...");
    }
    return QString();
}

// A masked code filtered as a range. buscaCodigo reads TIPO into valor_faixa because of
// coluna_faixa, and monta_filtros hands it with the code to faixa_linha; leaving out either
// setting would break the pair.
FiltroCodigo filtro_plano_contas_relatorio(const QString& coluna) {
    FiltroCodigo f;
    f.chave = QStringLiteral("plano_contas");
    f.legenda = QStringLiteral("Plano de Contas");
    f.rotulo = QStringLiteral("Plano Contas");
    f.assunto = QStringLiteral("Plano de Contas");
    f.tabela = "CAD_PLANO_CONTAS";
    f.tela_cadastro = QStringLiteral("frmcad_plano_contas");
    f.tela_consulta = QStringLiteral("frmcons_plano_contas");
    f.coluna = coluna;
    f.mascara = QStringLiteral("00.00.00.00.000");
    f.coluna_faixa = "TIPO";
    f.faixa_linha = faixa_plano_contas;
    return f;
}

// A person filter with its test in teste_fornecedor instead of a role column. por_empresa is off,
// so the search has no company condition of its own; the company matters only in the test of
// sellers and employees.
FiltroCodigo filtro_fornecedor_relatorio(const QString& legenda, const QString& rotulo,
                                         const QString& assunto, const QString& coluna,
                                         const QString& chave) {
    FiltroCodigo f;
    f.chave = chave;
    f.legenda = legenda;
    f.rotulo = rotulo;
    f.assunto = assunto;
    f.tabela = "CAD_PESSOA";
    f.campo_nome = "NOME";
    f.por_empresa = false;
    f.tela_cadastro = QStringLiteral("frmcad_pessoa");
    f.tela_consulta = QStringLiteral("frmcons_pessoa");
    f.coluna = coluna;
    f.tipos_pessoa = {
        .fornecedores = true, .vendedores = true, .funcionarios = true, .transportadoras = true};
    // Each column teste_fornecedor asks for has to be here, or it would read as empty and the
    // person could be refused without reason.
    f.colunas_teste = {
        "NOME",        "TIPO_FORNECEDOR",     "TIPO_VENDEDOR", "VEN_EMPRESA",  "TIPO_FUNCIONARIO",
        "FUN_EMPRESA", "TIPO_TRANSPORTADORA", "TIPO_CLIENTE",  "TIPO_CONVENIO"};
    f.teste = teste_fornecedor;
    return f;
}

// Gives the first and last code a chosen account covers. An "Analítico" account covers itself
// alone; another one covers all below it, found by filling its empty levels with nines.
std::pair<QString, QString> faixa_plano_contas(const QString& codigo, const QString& tipo) {
    if (tipo == QStringLiteral("Analítico")) {
        return {codigo, codigo};
    }
    static const struct {
        int inicio;  // 0-based position of the level in "00.00.00.00.000"
        const char* maior;
    } niveis[] = {{3, "99.99.99.999"}, {6, "99.99.999"}, {9, "99.999"}, {12, "999"}};
    // The first blank level ends the code. For "01.02.  .  .   " the blank is at position 6, so
    // the range runs from the code itself to "01.02." + "99.99.999". Blanks sort below digits,
    // which leaves the chosen account inside its own range.
    for (const auto& n : niveis) {
        if (codigo.mid(n.inicio, 2).trimmed().isEmpty()) {
            return {codigo, codigo.left(n.inicio) + QString::fromLatin1(n.maior)};
        }
    }
    // With no blank level there is nothing below the code, so the range closes on it.
    return {codigo, codigo};
}

// The running total of a summed column, over the report or a group; a column summed only
// where another field is positive adds nothing for the other rows.
static report::Total& total_coluna(report::Report& r, const QString& nome, const ColunaRelatorio& c,
                                   report::Group* grupo = nullptr) {
    const QString campo = QString::fromStdString(c.campo);
    report::Total& t = r.addTotal(nome, campo, grupo);
    // The field is cleared so that the expression supplies the amounts instead. With a sign field
    // of -1 or 0 the row adds 0.0; with 1 it adds the column's value.
    if (!c.soma_se_positivo.empty()) {
        t.field.clear();
        t.expression = [campo, sinal = QString::fromStdString(c.soma_se_positivo)](report::Context& ctx) {
            return ctx.value(sinal).toDouble() > 0 ? ctx.value(campo).toDouble() : 0.0;
        };
    }
    return t;
}

// Adds totals to an existing "resumo" band for the columns the predicate picks, whatever their own
// soma says. It returns the left edge of the first one, or -1 when none was picked, so a caller
// can place a caption beside it. With widths 60, 200 and 80 and only the third picked, the answer
// is 260.
double soma_colunas_resumo(report::Report& r, const std::vector<ColunaRelatorio>& colunas,
                           const std::function<bool(const ColunaRelatorio&)>& somada) {
    using namespace report;
    Band& resumo = r.band(QStringLiteral("resumo"));
    const Font negrito{QStringLiteral("Arial"), 8.25, true};
    double x = 0;
    double inicio = -1;
    for (const ColunaRelatorio& c : colunas) {
        if (somada(c)) {
            const QString campo = QString::fromStdString(c.campo);
            total_coluna(r, QStringLiteral("total_") + campo, c);
            resumo.add(Element::totalField(QStringLiteral("qrt") + campo.toLower(), {x, 4, c.largura - 4, 13},
                                           QStringLiteral("total_") + campo, c.mascara, negrito, c.alinhamento));
            if (inicio < 0) {
                inicio = x;
            }
        }
        // Advances for columns without a total too; otherwise the figures would not stand under
        // their own columns.
        x += c.largura;
    }
    return inicio;
}

// Widens the code memo of a pagina_padrao page from 70 to 90. It then ends at 375, so the
// description memo moves from 360 to 380 and gives up the same 20 in width to keep the right
// margin.
void codigos_longos_filtro(report::Report& r) {
    report::Band& filtro = r.band(QStringLiteral("filtro"));
    filtro.element(QStringLiteral("qrtopcao_filtro_02")).rect = {285, 2, 90, 14};
    filtro.element(QStringLiteral("qrtopcao_filtro_03")).rect = {380, 2,
                                                                 r.page.contentWidthPx() - 380, 14};
}

// Makes room for titles of two lines on a pagina_padrao page. Labels grow to 26 and sit at the
// bottom, so a one-line title stays next to the rule, which moves to 27 inside the band's 28. Run
// it after all titles are added, as it changes the elements present now.
void colunas_duas_linhas(report::Report& r) {
    report::Band& b = r.band(QStringLiteral("colunas"));
    b.height = 28;
    for (report::Element& e : b.elements) {
        if (e.kind == report::ElementKind::Line) {
            e.rect.moveTop(27);
        } else {
            e.rect.setHeight(26);
            e.valign = report::VAlign::Bottom;
        }
    }
}

// The source refers to the dataset and does not copy it: keep the dataset open and alive until the
// report is finished.
std::unique_ptr<report::RowSource> linhas_relatorio(db::ClientDataSet& ds) {
    return std::make_unique<LinhasDataSet>(ds);
}

// Builds the usual page: heading, filter captions, column titles, detail row, summary and footer.
// The bands and elements get fixed names that the other helpers and ajusta_relatorio overrides
// look up, so renaming one here breaks them. Fields are named "qrd", titles "qrl" and totals "qrt"
// plus the column name in lower case.
std::unique_ptr<report::Report> pagina_padrao(const std::vector<ColunaRelatorio>& colunas,
                                              bool paisagem, int papel, const QString& contagem) {
    using namespace report;
    auto r = std::make_unique<Report>();
    // Paper type 83 gives letter size; every other value gives A4.
    r->page = papel == 83 ? PageSetup::letter() : PageSetup::a4();
    if (paisagem) {
        r->page.orientation = Orientation::Landscape;
    }
    // Taken after paper and orientation are set, because the positions below are computed from
    // this width.
    const double w = r->page.contentWidthPx();
    const Font titulo{QStringLiteral("Arial"), 9.75, true, true, true};
    const Font negrito13{QStringLiteral("Arial"), 9.75, true};
    const Font cabecalho{QStringLiteral("Arial"), 8.25, true};
    const Font detalhe{QStringLiteral("Arial"), 6.75};

    Band& topo = r->addBand(BandKind::PageHeader, QStringLiteral("cabecalho"), 50);
    QString empresa;
    // The company name stays empty when its query is closed or has no row, so the page can be
    // built without a loaded session.
    if (dm && dm->qryempresa.active() && !dm->qryempresa.isEmpty()) {
        empresa = dm->qryempresa.fieldByName("NOME").asString();
    }
    topo.add(Element::label(QStringLiteral("qrlempresa"), {0, 0, w - 170, 16}, empresa, titulo));
    topo.add(Element::label(QStringLiteral("qrlrelatorio"), {0, 20, w - 170, 16}, {}, negrito13));
    const char* rotulos[] = {"Data..:", "Hora..:", "Página..:"};
    const SystemField campos[] = {SystemField::Date, SystemField::Time, SystemField::PageNumber};
    for (int i = 0; i < 3; ++i) {
        topo.add(Element::label(QStringLiteral("qrlsistema%1").arg(i), {w - 165, i * 14.0, 70, 14},
                                QString::fromUtf8(rotulos[i]), cabecalho, Align::Right));
        topo.add(Element::systemField(QStringLiteral("qrsistema%1").arg(i),
                                      {w - 90, i * 14.0, 90, 14}, campos[i], cabecalho,
                                      Align::Left));
    }
    topo.add(Element::line(QStringLiteral("qrlinha_topo"), {0, 47}, {w, 47}));

    Band& filtro = r->addBand(BandKind::Title, QStringLiteral("filtro"), 20);
    filtro.add(Element::label(QStringLiteral("qrlopcao_filtro"), {0, 2, 130, 14},
                              QStringLiteral("Opções de Filtro ==>"), cabecalho));
    filtro.add(Element::memo(QStringLiteral("qrtopcao_filtro_01"), {130, 2, 150, 14}, {}, cabecalho));
    filtro.element(QStringLiteral("qrtopcao_filtro_01")).align = Align::Right;
    filtro.add(Element::memo(QStringLiteral("qrtopcao_filtro_02"), {285, 2, 70, 14}, {}, cabecalho));
    filtro.element(QStringLiteral("qrtopcao_filtro_02")).align = Align::Right;
    filtro.add(Element::memo(QStringLiteral("qrtopcao_filtro_03"), {360, 2, w - 360, 14}, {}, cabecalho));
    Element regra = Element::line(QStringLiteral("qrlinha_filtro"), {0, 18}, {w, 18});
    // The memos carry one line for each applied filter, so the rule follows the bottom of the band
    // and not a fixed height.
    regra.anchorBottom = true;
    filtro.add(regra);
    // The globals are read as the band prints, not while the page is built. The three memos line
    // up because monta_filtros adds one line to each of them per filter.
    filtro.beforePrint = [](Band& b, Context&) {
        // The lines end with a carriage return alone; the memos break on line feeds.
        const auto linhas = [](QString t) {
            t.replace(u'\r', u'\n');
            // The last line's own break is dropped, or each memo would end in an empty line.
            if (t.endsWith(u'\n')) {
                t.chop(1);
            }
            return t;
        };
        b.element(QStringLiteral("qrtopcao_filtro_01")).text = linhas(rotulos_filtro_relatorio);
        b.element(QStringLiteral("qrtopcao_filtro_02")).text = linhas(complemento_filtro_relatorio);
        b.element(QStringLiteral("qrtopcao_filtro_03")).text = linhas(valores_filtro_relatorio);
    };

    Band& colunasBand = r->addBand(BandKind::ColumnHeader, QStringLiteral("colunas"), 16);
    Band& linha = r->addBand(BandKind::Detail, QStringLiteral("detalhe"), 12);
    Band& resumo = r->addBand(BandKind::Summary, QStringLiteral("resumo"), 18);
    resumo.add(Element::line(QStringLiteral("qrlinha_resumo"), {0, 1}, {w, 1}));
    double x = 0;
    // Starts at the full width, which doubles as the sign that no column is summed; the tests
    // against w below rely on it.
    double inicioSomas = w;
    for (const ColunaRelatorio& c : colunas) {
        const QString campo = QString::fromStdString(c.campo);
        colunasBand.add(Element::label(QStringLiteral("qrl") + campo.toLower(),
                                       {x, 1, c.largura - 4, 13}, c.titulo, cabecalho,
                                       c.alinhamento));
        linha.add(Element::dataField(QStringLiteral("qrd") + campo.toLower(),
                                     {x, 0, c.largura - 4, 12}, campo, detalhe, c.alinhamento,
                                     c.mascara));
        if (c.soma) {
            total_coluna(*r, QStringLiteral("total_") + campo, c);
            resumo.add(Element::totalField(QStringLiteral("qrt") + campo.toLower(),
                                           {x, 4, c.largura - 4, 13}, QStringLiteral("total_") + campo,
                                           c.mascara.isEmpty() ? QStringLiteral(",0.00") : c.mascara,
                                           cabecalho, c.alinhamento));
            inicioSomas = std::min(inicioSomas, x);
        }
        x += c.largura;
    }
    colunasBand.add(Element::line(QStringLiteral("qrlinha_colunas"), {0, 15}, {w, 15}));
    // The caption ends 5 before the first total: a first total at 300 puts it from 100 to 295. The
    // maximum with 0 keeps it from starting left of the page.
    resumo.add(Element::label(QStringLiteral("qrltotal_geral"),
                              {std::max(0.0, inicioSomas - 200), 4, 195, 13},
                              QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), cabecalho, Align::Right));
    if (!contagem.isEmpty()) {
        // With nothing summed, the count stands alone.
        resumo.element(QStringLiteral("qrltotal_geral")).visible = inicioSomas < w;
        conta_linhas_pagina(*r, contagem);
    }
    Band& rodape = r->addBand(BandKind::PageFooter, QStringLiteral("rodape"), 6);
    rodape.add(Element::line(QStringLiteral("qrlinha_rodape"), {0, 2}, {w, 2}));

    // The title is read at print time since monta_filtros, and monta_ativos after it, may change
    // titulo_relatorio for each run.
    r->beforePrint = [](Context& c) {
        c.report().element(QStringLiteral("cabecalho"), QStringLiteral("qrlrelatorio")).text =
            titulo_relatorio;
    };
    return r;
}

// Adds a row count to the "resumo" band, printed as number and word, such as "12 Clientes". It
// takes the band's beforePrint for itself: a report that assigns its own hook to that band
// afterwards loses the count text.
void conta_linhas_pagina(report::Report& r, const QString& contagem) {
    using namespace report;
    const Font cabecalho{QStringLiteral("Arial"), 8.25, true};
    r.addTotal(QStringLiteral("contagem_linhas"), {}).function = TotalFunction::Count;
    Band& resumo = r.band(QStringLiteral("resumo"));
    resumo.add(Element::label(QStringLiteral("qrlcontagem"), {0, 4, 200, 13}, {}, cabecalho));
    resumo.beforePrint = [contagem](Band& b, Context& c) {
        b.element(QStringLiteral("qrlcontagem")).text =
            QStringLiteral("%1 %2")
                .arg(static_cast<qlonglong>(c.total(QStringLiteral("contagem_linhas"))))
                .arg(contagem);
    };
}

// Adds a group to a page that pagina_padrao made: a header with the group's fields and, if asked,
// a footer with label, count and sums. The Group is returned for further adjustment and belongs to
// the report.
report::Group& agrupa_pagina(report::Report& r, const std::vector<ColunaRelatorio>& colunas,
                             const GrupoRelatorio& g) {
    using namespace report;
    const double w = r.page.contentWidthPx();
    const Font negrito{QStringLiteral("Arial"), 8.25, true};
    Group& grupo = r.addGroup(g.nome, g.campo);
    Band& cab = r.addBand(BandKind::GroupHeader, QStringLiteral("cabecalho_") + g.nome, 16, &grupo);
    double x = 0;
    for (const ColunaRelatorio& c : g.cabecalho) {
        const QString campo = QString::fromStdString(c.campo);
        cab.add(Element::dataField(QStringLiteral("qrd") + g.nome + u'_' + campo.toLower(), {x, 2, c.largura - 4, 13},
                                   campo, negrito, c.alinhamento, c.mascara));
        x += c.largura;
    }
    if (!g.rodape) {
        return grupo;
    }
    // The footer's label is the one of the group it closes, worked out as its header printed.
    auto rotulo = std::make_shared<QString>();
    if (g.rotulo) {
        cab.beforePrint = [rotulo, f = g.rotulo](Band&, Context& c) { *rotulo = f(c); };
    }
    Band& rod = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_") + g.nome, 18, &grupo);
    rod.add(Element::line(QStringLiteral("qrlinha_") + g.nome, {0, 1}, {w, 1}));
    double inicioSomas = w;
    x = 0;
    for (const ColunaRelatorio& c : colunas) {
        if (g.somas && c.soma) {
            const QString campo = QString::fromStdString(c.campo);
            // The group name is part of the total's name, so the totals of several groups and the
            // report's own "total_" + column can exist side by side.
            const QString total = QStringLiteral("total_") + g.nome + u'_' + campo;
            // Tied to the group, unlike the totals in the summary, so the sum covers the group's
            // rows and not the whole report.
            total_coluna(r, total, c, &grupo);
            rod.add(Element::totalField(QStringLiteral("qrt") + g.nome + u'_' + campo.toLower(),
                                        {x, 4, c.largura - 4, 13}, total,
                                        c.mascara.isEmpty() ? QStringLiteral(",0.00") : c.mascara, negrito,
                                        c.alinhamento));
            inicioSomas = std::min(inicioSomas, x);
        }
        x += c.largura;
    }
    const QString contagem = QStringLiteral("contagem_") + g.nome;
    if (!g.contagem.isEmpty()) {
        r.addTotal(contagem, {}, &grupo).function = TotalFunction::Count;
        rod.add(Element::label(QStringLiteral("qrlcontagem_") + g.nome, {0, 4, 200, 13}, {}, negrito));
    }
    const double inicioRotulo = g.contagem.isEmpty() ? 0.0 : 205.0;
    // The label starts after the count, at 205, or at 0 without one, and ends 5 before the first
    // sum. With no count and a first sum at 400 it is 395 wide and right-aligned; with no sums it
    // is left-aligned. The width does not go under 60.
    rod.add(Element::label(QStringLiteral("qrlrotulo_") + g.nome,
                           {inicioRotulo, 4, std::max(60.0, inicioSomas - inicioRotulo - 5), 13}, {}, negrito,
                           inicioSomas < w ? Align::Right : Align::Left));
    // g is captured by value because the hook outlives the caller's argument.
    rod.beforePrint = [rotulo, g, contagem](Band& b, Context& c) {
        b.element(QStringLiteral("qrlrotulo_") + g.nome).text = *rotulo;
        if (!g.contagem.isEmpty()) {
            b.element(QStringLiteral("qrlcontagem_") + g.nome).text =
                QStringLiteral("%1 %2").arg(static_cast<qlonglong>(c.total(contagem))).arg(g.contagem);
        }
    };
    return grupo;
}

// Returns the printer and number of copies, or nullopt when the user cancels. When
// configura_impressora_relatorios is set it replaces the system dialog entirely.
std::optional<report::PrintOptions> escolhe_impressora_relatorios(QWidget* pai) {
    if (configura_impressora_relatorios) {
        return configura_impressora_relatorios(pai);
    }
    QPrinter impressora;
    QPrintDialog dialogo(&impressora, pai);
    if (dialogo.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return report::PrintOptions{impressora.printerName(), impressora.copyCount()};
}

// Stacks label and value pairs and returns the height just below the last one, so calls can be
// chained: 3 lines of 14 starting at 20 return 62, and an empty list returns topo. Element names
// are prefix, row number and "r" or "v", and numbering restarts at 0 in each call, so use a
// different prefix for each block of a band.
double linhas_rotuladas(report::Band& banda, double topo,
                        const std::vector<std::pair<QString, QString>>& linhas,
                        const QString& prefixo, double largura_rotulo, double largura,
                        double altura, const report::Font& rotulo, const report::Font& valor) {
    int i = 0;
    for (const auto& [texto_rotulo, texto_valor] : linhas) {
        const double y = topo + i * altura;
        banda.add(report::Element::label(prefixo + QString::number(i) + QStringLiteral("r"),
                                         {0, y, largura_rotulo, altura}, texto_rotulo, rotulo));
        banda.add(report::Element::label(prefixo + QString::number(i) + QStringLiteral("v"),
                                         {largura_rotulo, y, largura - largura_rotulo, altura},
                                         texto_valor, valor));
        ++i;
    }
    return topo + i * altura;
}

// Sends a finished job to the preview (1), to the configured printer (2) or to a printer asked for
// now (3); other values do nothing. The preview is modal and the function returns after it closes,
// so the report and its row source need to live only until this call ends.
void emite_relatorio(report::Job job, int destino, const QString& titulo, QWidget* pai) {
    report::PdfInfo info;
    info.title = titulo;
    info.creator = QStringLiteral("Zentorix");
    if (destino == 1) {
        report::PreviewWindow janela(std::move(job), info, pai);
        janela.setObjectName(QStringLiteral("frmvisualizacao_relatorio"));
        janela.setWindowTitle(titulo);
        janela.exec();
        return;
    }
    if (destino != 2 && destino != 3) {
        return;
    }
    report::PrintOptions opcoes = impressora_relatorios;
    if (destino == 3) {
        // The printer set-up first, then the print, as the other callers of the dialog do.
        const std::optional<report::PrintOptions> escolha = escolhe_impressora_relatorios(pai);
        // Cancelling the printer set-up cancels the print, without a message.
        if (!escolha) {
            return;
        }
        opcoes = *escolha;
    }
    opcoes.documentName = titulo;
    report::printJob(job, opcoes);
}

// Creates the widgets and keeps each row in the order it was declared. Boxes are unticked and
// entries hidden later, by btnlimparClick on the first show, so the state set here is not yet the
// one the user sees.
JanelaRelatorio::JanelaRelatorio(DeclaracaoRelatorio declaracao, QWidget* parent)
    : ui::Janela(parent), d_(std::move(declaracao)) {
    setObjectName(d_.tela);
    setWindowTitle(d_.titulo);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    titulo_tela_atual = d_.titulo;
    if (d_.recarrega_sessao) {
        carrega_dados_sessao();
    }

    auto* gbopcao = new QGroupBox(QStringLiteral(" Opções de Filtro "), this);
    gbopcao->setObjectName(QStringLiteral("gbopcao_filtro"));
    auto* grade = new QGridLayout(gbopcao);
    int linhaGrade = 0;
    for (const FiltroData& f : d_.datas) {
        auto l = std::make_unique<LinhaData>();
        l->f = f;
        if (!f.obrigatorio) {
            l->cb = new QCheckBox(f.legenda, gbopcao);
            l->cb->setObjectName(QStringLiteral("cbfiltrar_") + f.chave);
            grade->addWidget(l->cb, linhaGrade, 0);
            QCheckBox* cb = l->cb;
            // Connected to clicked, which setChecked does not emit. Code that changes a box itself
            // has to call marcaFiltro afterwards, as btnlimparClick does.
            connect(cb, &QCheckBox::clicked, this, [this, cb] { marcaFiltro(cb); });
        }
        // Both edits are made for monthly and single-date rows too, and then hidden:
        // btnlimparClick clears them in each row without asking which kind it is.
        l->inicial = edit(gbopcao, QStringLiteral("edt") + f.chave + QStringLiteral("_inicial"), 90);
        l->final_ = edit(gbopcao, QStringLiteral("edt") + f.chave + QStringLiteral("_final"), 90);
        auto* linha = new QHBoxLayout;
        if (f.mensal) {
            // Months and years; the years run to the next one, so a span may end in it.
            l->inicial->hide();
            l->final_->hide();
            const auto combo = [gbopcao](const QString& nome, const QStringList& itens) {
                auto* c = new QComboBox(gbopcao);
                c->setObjectName(nome);
                c->addItems(itens);
                return c;
            };
            QStringList anos;
            // The list starts at 1990 and btnlimparClick turns a year into an index by subtracting
            // 1990, so 2024 is index 34. Change the first year in both places or the default year
            // will be wrong.
            for (int ano = 1990; ano <= relogio().date().year() + 1; ++ano) {
                anos << QString::number(ano);
            }
            l->mes_inicial = combo(QStringLiteral("cbmes_inicial"), meses_periodo());
            l->ano_inicial = combo(QStringLiteral("cbano_inicial"), anos);
            l->ate_periodo = new QLabel(QStringLiteral("à"), gbopcao);
            l->ate_periodo->setObjectName(QStringLiteral("lblperiodo_") + f.chave);
            l->mes_final = combo(QStringLiteral("cbmes_final"), meses_periodo());
            l->ano_final = combo(QStringLiteral("cbano_final"), anos);
            for (QWidget* w : l->entradas()) {
                linha->addWidget(w);
            }
            linha->addStretch();
            grade->addLayout(linha, linhaGrade++, 1);
            datas_.push_back(std::move(l));
            continue;
        }
        if (!f.tipos.empty()) {
            l->tipo = new QComboBox(gbopcao);
            l->tipo->setObjectName(f.chave == QLatin1String("data") ? QStringLiteral("cbfiltro")
                                                                    : QStringLiteral("cbfiltro_") + f.chave);
            for (const TipoData& t : f.tipos) {
                l->tipo->addItem(t.legenda);
            }
            linha->addWidget(l->tipo);
        }
        if (f.obrigatorio) {
            linha->addWidget(new QLabel(f.nome_inicial, gbopcao));
        }
        linha->addWidget(l->inicial);
        if (f.unica) {
            l->final_->hide();
        } else {
            linha->addWidget(new QLabel(f.obrigatorio ? f.nome_final : QStringLiteral("à"), gbopcao));
            linha->addWidget(l->final_);
        }
        linha->addStretch();
        grade->addLayout(linha, linhaGrade++, 1);
        datas_.push_back(std::move(l));
    }
    for (const FiltroCodigo& f : d_.codigos) {
        auto l = std::make_unique<LinhaCodigo>();
        l->f = f;
        l->cb = new QCheckBox(f.legenda, gbopcao);
        l->cb->setObjectName(f.nome_caixa.isEmpty() ? QStringLiteral("cbfiltrar_") + f.chave
                                                    : f.nome_caixa);
        l->sb = new QToolButton(gbopcao);
        l->sb->setObjectName(QStringLiteral("sb") + f.chave);
        l->sb->setText(QStringLiteral("..."));
        l->sb->setToolTip(QStringLiteral("Consulta"));
        l->sb->setAutoRaise(true);
        // Without focus of its own, a click on the button leaves the edit focused, so saiCodigo
        // does not run and perhaps clear the text just before the lookup opens.
        l->sb->setFocusPolicy(Qt::NoFocus);
        l->edt = edit(gbopcao, QStringLiteral("edt") + f.chave, f.mascara.isEmpty() ? 70 : 110);
        l->edt->setAlignment(Qt::AlignRight);
        if (!f.mascara.isEmpty()) {
            // Blanks stand for the levels left empty, as the codes are stored.
            l->edt->setInputMask(f.mascara + QStringLiteral("; "));
        } else if (f.chave_texto) {
            l->edt->setValidator(new MaiusculasValidator(l->edt));
            if (f.tamanho > 0) {
                l->edt->setMaxLength(f.tamanho);
            }
        }
        const bool pessoa = f.campo_nome == std::string_view("NOME");
        l->descricao = edit(gbopcao,
                            !f.nome_descricao.isEmpty() ? f.nome_descricao
                            : pessoa                    ? QStringLiteral("edtnome_") + f.chave
                                                        : QStringLiteral("edtdescricao_") + f.chave,
                            320);
        l->descricao->setReadOnly(true);
        l->descricao->setEnabled(false);
        auto* linha = new QHBoxLayout;
        linha->addWidget(l->sb);
        linha->addWidget(l->edt);
        linha->addWidget(l->descricao);
        linha->addStretch();
        grade->addWidget(l->cb, linhaGrade, 0);
        grade->addLayout(linha, linhaGrade++, 1);
        // The window watches the edit for F3, F4, refused keys and the loss of focus; see
        // eventFilter.
        l->edt->installEventFilter(this);
        QCheckBox* cb = l->cb;
        LinhaCodigo* lc = l.get();
        connect(cb, &QCheckBox::clicked, this, [this, cb] { marcaFiltro(cb); });
        connect(l->sb, &QToolButton::clicked, this, [this, lc] { executa([this, lc] { consultaCodigo(*lc); }); });
        codigos_.push_back(std::move(l));
    }

    auto* opcoesLayout = new QHBoxLayout;
    for (const GrupoOpcoes& g : d_.opcoes) {
        auto* gb = new QGroupBox(g.legenda, this);
        gb->setObjectName(g.nome);
        auto* lg = new QVBoxLayout(gb);
        std::vector<QCheckBox*> grupo;
        for (const Opcao& o : g.opcoes) {
            auto* cb = new QCheckBox(o.legenda, gb);
            cb->setObjectName(o.nome);
            lg->addWidget(cb);
            grupo.push_back(cb);
            // Kept flat, in declaration order across groups. btnlimparClick walks the declaration
            // with one running index and depends on this order.
            opcoes_.push_back(cb);
        }
        if (g.exclusivo) {
            // Ticking one unticks the others; unticking ticks nothing.
            for (QCheckBox* cb : grupo) {
                // Uses toggled, so a box ticked by code also clears the rest. The boxes it unticks
                // emit toggled as well, and the early return on an unticked box stops the chain
                // there.
                connect(cb, &QCheckBox::toggled, this, [cb, grupo](bool marcado) {
                    if (!marcado) {
                        return;
                    }
                    for (QCheckBox* outro : grupo) {
                        if (outro != cb) {
                            outro->setChecked(false);
                        }
                    }
                });
            }
        }
        opcoesLayout->addWidget(gb);
    }

    btnlimpar_ = new QPushButton(QStringLiteral("Limpar"), this);
    btnlimpar_->setObjectName(QStringLiteral("btnlimpar"));
    btnfiltrar_ = new QPushButton(QStringLiteral("Filtrar"), this);
    btnfiltrar_->setObjectName(QStringLiteral("btnfiltrar"));
    btnSair_ = new QPushButton(QStringLiteral("Sair"), this);
    btnSair_->setObjectName(QStringLiteral("btnSair"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnlimpar_);
    botoes->addWidget(btnfiltrar_);
    if (d_.grade) {
        btnimprimir_ = new QPushButton(QStringLiteral("Imprimir"), this);
        btnimprimir_->setObjectName(QStringLiteral("btnimprimir"));
        botoes->addWidget(btnimprimir_);
        connect(btnimprimir_, &QPushButton::clicked, this, [this] { executa([this] { btnimprimirClick(); }); });
    }
    botoes->addWidget(btnSair_);

    auto* l = new QVBoxLayout(this);
    l->addWidget(gbopcao);
    l->addLayout(opcoesLayout);
    if (d_.grade) {
        dbtemp_ = new QTableView(this);
        dbtemp_->setObjectName(QStringLiteral("dbtemp"));
        dbtemp_->setSelectionBehavior(QAbstractItemView::SelectRows);
        dbtemp_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        dbtemp_->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background: black; color: white; }"));
        l->addWidget(dbtemp_, 1);
        auto* totais = new QHBoxLayout;
        totais->addStretch();
        totais->addWidget(new QLabel(QStringLiteral("Totais ==>"), this));
        for (const ColunaRelatorio& c : d_.colunas) {
            if (c.soma) {
                // The name comes from the column, in lower case; btnfiltrarClick finds the edit by
                // it to show the sum, and btnlimparClick clears all edits with this prefix.
                auto* t = edit(this, QStringLiteral("edttotal_") + QString::fromStdString(c.campo).toLower(), 110);
                t->setReadOnly(true);
                t->setAlignment(Qt::AlignRight);
                totais->addWidget(t);
            }
        }
        l->addLayout(totais);
    }
    l->addLayout(botoes);

    connect(btnlimpar_, &QPushButton::clicked, this, [this] { executa([this] { btnlimparClick(); }); });
    connect(btnfiltrar_, &QPushButton::clicked, this, [this] { executa([this] { btnfiltrarClick(); }); });
    connect(btnSair_, &QPushButton::clicked, this, &QDialog::reject);
    defineTecla(Qt::Key_F2, [this] {
        DialogoSobreRelatorio aberto(dialogos_abertos_);
        abreTela(QStringLiteral("frmcons_produto_individual"), this);
    });

    // Outside Caminho::A the window reads through one transaction on dm->Relatorios, started here
    // and kept until the destructor. prepara passes it to each statement.
    if (d_.caminho != Caminho::A && dm) {
        trgeral_ = std::make_unique<db::Transaction>(dm->Relatorios, db::TransactionOptions{});
        trgeral_->start();
    }
}

// The view lets go of the model first: the model reads tbtemp_, and members are destroyed before
// the child widgets are.
JanelaRelatorio::~JanelaRelatorio() {
    if (modelo_) {
        dbtemp_->setModel(nullptr);
    }
    try {
        if (trgeral_ && trgeral_->active()) {
            trgeral_->commit();  // it only read
        }
    } catch (...) {
        // The window goes away either way; the transaction dies with the attachment.
    }
}

// Must agree with prepara, which adds trgeral_ for the same cases; a transaction belongs to the
// connection it was started on.
db::Connection& JanelaRelatorio::conexao() const {
    return d_.caminho == Caminho::A ? dm->Firebird : dm->Relatorios;
}

void JanelaRelatorio::showEvent(QShowEvent* e) {
    ui::Janela::showEvent(e);
    // A window can get several show events, for instance after being hidden. The privilege check
    // and the clearing of filters belong to the first one, or the user's entries would be wiped.
    if (!mostrada_) {
        mostrada_ = true;
        executa([this] { FormShow(); });
    }
}

void JanelaRelatorio::done(int resultado) {
    // The statement in query1_ may still have unread rows and runs on trgeral_, so it is closed
    // before the window goes and the destructor commits.
    query1_.close();
    ui::Janela::done(resultado);
}

void JanelaRelatorio::FormShow() {
    if (!verifica_privilegio_tela(dm->Firebird, d_.tela, d_.titulo)) {
        // Closing is put off to the event loop, because this runs inside the show event and the
        // dialog is not fully shown yet.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    btnlimparClick();
}

// Where the focus goes after clearing: the first period, else the first code, else the filter
// button. A required period has no box, so its type combo or first date is used.
QWidget* JanelaRelatorio::primeiroFiltro() const {
    if (!datas_.empty()) {
        const LinhaData& l = *datas_.front();
        if (!l.f.obrigatorio) {
            return l.cb;
        }
        return l.tipo ? static_cast<QWidget*>(l.tipo) : static_cast<QWidget*>(l.inicial);
    }
    if (!codigos_.empty()) {
        return codigos_.front()->cb;
    }
    return btnfiltrar_;
}

// Shows or hides the entries that belong to a box and moves the focus into them when ticked. It
// follows the box's present state, so it can be called after setting the box from code. What was
// typed is kept when a filter is unticked.
void JanelaRelatorio::marcaFiltro(QCheckBox* cb) {
    for (auto& l : datas_) {
        if (l->cb == cb && l->f.mensal) {
            for (QWidget* w : l->entradas()) {
                w->setVisible(cb->isChecked());
            }
            if (cb->isChecked()) {
                l->mes_inicial->setFocus();
            }
            continue;
        }
        if (l->cb == cb) {
            l->inicial->setVisible(cb->isChecked());
            l->final_->setVisible(cb->isChecked() && !l->f.unica);
            if (l->tipo) {
                l->tipo->setVisible(cb->isChecked());
            }
            if (cb->isChecked()) {
                if (l->tipo) {
                    // Ticking again brings back the declared type, whatever was chosen before.
                    l->tipo->setCurrentIndex(l->f.tipo_padrao);
                    l->tipo->setFocus();
                } else {
                    l->inicial->setFocus();
                }
            }
        }
    }
    for (auto& l : codigos_) {
        if (l->cb == cb) {
            for (QWidget* w : {static_cast<QWidget*>(l->sb), static_cast<QWidget*>(l->edt),
                               static_cast<QWidget*>(l->descricao)}) {
                w->setVisible(cb->isChecked());
            }
            if (cb->isChecked()) {
                l->edt->setFocus();
            }
        }
    }
}

// Index of the type chosen for a period, or -1 when the key is unknown or the period has no types.
int JanelaRelatorio::tipo_data(const QString& chave) const {
    for (const auto& l : datas_) {
        if (l->f.chave == chave && l->tipo) {
            return l->tipo->currentIndex();
        }
    }
    return -1;
}

// A name that matches no box reads as unticked, so a misspelling raises no error.
bool JanelaRelatorio::marcada(const QString& nome) const {
    for (QCheckBox* cb : opcoes_) {
        if (cb->objectName() == nome) {
            return cb->isChecked();
        }
    }
    return false;
}

// Adds the active or inactive condition when exactly one of the two boxes is ticked; with both or
// neither, the filter and the title stay as they are. "1" selects the active rows and "2" the
// inactive. Call it from a hook of monta_filtros, which clears the parameters and resets the title
// before its hooks run.
void JanelaRelatorio::monta_ativos(QString& filtro, const QString& caixa_ativos,
                                   const QString& caixa_inativos, const QString& coluna,
                                   const QString& titulo_ativos, const QString& titulo_inativos) {
    const bool ativos = marcada(caixa_ativos);
    if (ativos == marcada(caixa_inativos)) {
        return;
    }
    filtro += QStringLiteral("  AND ") + coluna + QStringLiteral(" = :INATIVO");
    defineParametro("INATIVO", ativos ? QStringLiteral("1") : QStringLiteral("2"));
    titulo_relatorio = ativos ? titulo_ativos : titulo_inativos;
}

// Puts the window back to its declared defaults and empties the result. The member's own
// limpa_membro comes last, so it can override any default set here.
void JanelaRelatorio::btnlimparClick() {
    if (d_.caminho != Caminho::C) {
        // The model goes before its dataset is closed, so the grid has no chance to read rows that
        // are no longer there.
        if (modelo_) {
            dbtemp_->setModel(nullptr);
            delete modelo_;
            modelo_ = nullptr;
        }
        tbtemp_.close();
        // The fields are defined once; later calls find them in place and just recreate the empty
        // dataset.
        if (tbtemp_.fieldCount() == 0) {
            define_tbtemp(tbtemp_);
        }
        tbtemp_.createDataSet();
    }
    for (auto& l : datas_) {
        if (l->cb) {
            l->cb->setChecked(false);
            marcaFiltro(l->cb);
        }
        if (l->tipo) {
            l->tipo->setCurrentIndex(l->f.tipo_padrao);
        }
        l->inicial->clear();
        l->final_->clear();
        if (l->f.mensal) {
            const int ano = relogio().date().year() - 1990;
            // A monthly period starts as January to December of the current year; 0 and 11 are
            // combo indexes, one less than the month.
            l->mes_inicial->setCurrentIndex(0);
            l->ano_inicial->setCurrentIndex(ano);
            l->mes_final->setCurrentIndex(11);
            l->ano_final->setCurrentIndex(ano);
        }
        if (l->f.hoje) {
            l->inicial->setText(ui::formataData(relogio().date()));
        }
    }
    for (auto& l : codigos_) {
        l->cb->setChecked(false);
        marcaFiltro(l->cb);
        l->edt->clear();
        l->descricao->clear();
    }
    std::size_t i = 0;
    for (const GrupoOpcoes& g : d_.opcoes) {
        for (const Opcao& o : g.opcoes) {
            opcoes_[i++]->setChecked(o.marcada);
        }
    }
    for (QLineEdit* t : findChildren<QLineEdit*>(QRegularExpression(QStringLiteral("^edttotal_")))) {
        t->clear();
    }
    primeiroFiltro()->setFocus();
    limpa_membro();
}

// Looks a code up and, if it is accepted, writes the code, description and range value into the
// row. On any refusal it returns false with the widgets as they were; the callers decide whether
// to clear them. busca tells what led here, which decides whether the role is tested and whether a
// refusal is announced.
bool JanelaRelatorio::buscaCodigo(LinhaCodigo& l, const db::Value& codigo, Busca busca) {
    std::vector<std::string> colunas{l.f.coluna_chave, l.f.campo_nome};
    // Adds a column to the SELECT and returns its position, or -1 for a null name. Positions 0 and
    // 1 are the key and the name, and the rest are read back by the numbers returned here, so
    // columns must not be reordered afterwards.
    const auto coluna = [&colunas](const char* nome) {
        if (!nome) {
            return -1;
        }
        colunas.emplace_back(nome);
        return static_cast<int>(colunas.size()) - 1;
    };
    const int papel = coluna(l.f.coluna_papel);
    const int faixa = coluna(l.f.coluna_faixa);
    std::vector<std::pair<std::string_view, int>> teste;
    for (const char* c : l.f.colunas_teste) {
        teste.emplace_back(c, coluna(c));
    }
    // The complements are the last columns and are read as this base plus their index. Each must
    // name a column: a null one would be skipped and shift those after it.
    const int complementos = static_cast<int>(colunas.size());
    for (const auto& c : l.f.complementos_descricao) {
        coluna(c.second);
    }
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        sql += (i ? ", " : "") + colunas[i];
    }
    sql += std::string(" FROM ") + l.f.tabela + " WHERE " + l.f.coluna_chave + " = :CADASTRO";
    if (l.f.por_empresa) {
        sql += " AND EMPRESA = :EMPRESA";
    }
    if (l.f.condicao_busca) {
        sql += std::string(" AND ") + l.f.condicao_busca;
    }
    db::Statement st(dm->Firebird, sql);
    st.param("CADASTRO") = codigo;
    // Asked of the statement and not of por_empresa, because condicao_busca may name :EMPRESA too.
    if (st.hasParam("EMPRESA")) {
        st.param("EMPRESA") = empresa_atual;
    }
    st.execute();
    // No row, or one whose code is not above 0 (blank, for a masked code).
    const bool texto = chaveTexto(l.f);
    if (!st.next() ||
        (texto ? st.field(0).asString().trimmed().isEmpty() : st.field(0).asInteger() <= 0)) {
        return false;
    }
    // A lookup's answer is tested as a typed code, unless the row takes it as it is.
    const bool saida = busca == Busca::Saida || (busca == Busca::Consulta && l.f.papel_na_consulta);
    const bool testa_papel = busca == Busca::Filtrar ? l.f.papel_ao_filtrar : saida;
    // The role is held as "2" for yes and "1" for no. A "1" refuses with a message outside
    // validation; any other value refuses in silence. While filtering, valida_filtros shows its
    // own message, and a second one here would be too many.
    if (papel >= 0 && testa_papel) {
        const QString valor = st.field(papel).asString().trimmed();
        if (valor != QLatin1String("2")) {
            if (saida && valor == QLatin1String("1")) {
                mostra_mensagem(st.field(1).asString() +
                                (l.f.texto_papel.isEmpty() ? QStringLiteral(" não está configurado como ") +
                                                                 l.f.papel + QStringLiteral(". Verifique...")
                                                           : l.f.texto_papel));
            }
            return false;
        }
    }
    // Runs for each kind of search, filtering included, but its message is held back while
    // filtering for the same reason as above.
    if (l.f.teste) {
        const auto valor = [&st, &teste](const char* nome) {
            for (const auto& [c, i] : teste) {
                if (c == nome) {
                    return st.field(i).asString();
                }
            }
            return QString();
        };
        if (const std::optional<QString> recusa = l.f.teste(valor)) {
            if (busca != Busca::Filtrar && !recusa->isEmpty()) {
                mostra_mensagem(*recusa);
            }
            return false;
        }
    }
    QString descricao = st.field(1).asString();
    for (std::size_t i = 0; i < l.f.complementos_descricao.size(); ++i) {
        descricao += l.f.complementos_descricao[i].first +
                     st.field(complementos + static_cast<int>(i)).asString().trimmed();
    }
    l.valor_faixa = faixa >= 0 ? st.field(faixa).asString() : QString();
    // Writes the code as stored, so "007" typed in a numeric field becomes "7". A masked code
    // keeps its blanks, which mark the empty levels; other text codes are trimmed.
    l.edt->setText(!l.f.mascara.isEmpty() ? st.field(0).asString()
                   : texto                ? st.field(0).asString().trimmed()
                                          : QString::number(st.field(0).asInteger()));
    l.descricao->setText(descricao);
    return true;
}

bool JanelaRelatorio::buscaDigitado(LinhaCodigo& l, Busca busca) {
    // displayText keeps the separators and blanks of the mask, which text() would partly drop, and
    // the code is stored with them.
    if (!l.f.mascara.isEmpty()) {
        return buscaCodigo(l, l.edt->displayText(), busca);
    }
    if (l.f.chave_texto) {
        const QString codigo = l.edt->text().trimmed();
        return !codigo.isEmpty() && buscaCodigo(l, codigo, busca);
    }
    bool ok = false;
    // The leading zero turns an empty field into 0, which buscaCodigo does not accept, instead of
    // a conversion error. A number too large for an int, such as 99999999999, leaves ok false and
    // counts as not found.
    const int codigo = (QStringLiteral("0") + l.edt->text()).toInt(&ok);
    return ok && buscaCodigo(l, codigo, busca);
}

// An unknown, refused or empty code leaves the row blank, so a description cannot stay beside a
// code it does not belong to.
void JanelaRelatorio::saiCodigo(LinhaCodigo& l) {
    if (!buscaDigitado(l, Busca::Saida)) {
        l.edt->clear();
        l.descricao->clear();
    }
}

// Opens the row's lookup window and takes its answer from globals. All of them are set before
// abreTela, as they may still hold what another window left; a numeric code left over would be
// taken as the user's choice.
void JanelaRelatorio::consultaCodigo(LinhaCodigo& l) {
    if (consultaPessoa(l.f)) {
        preparaConsultaPessoa(l.f);
    } else if (l.f.origem_servidor) {
        origem_dados = QStringLiteral("Servidor");
    }
    const QString enviado = l.descricao->text();
    texto_retorno = enviado;
    codigo_retorno = 0;
    // The lookup reads only the row's own restriction; the report's filter comes back after it.
    const QString filtro = filtro_relatorio;
    filtro_relatorio = l.f.filtro_consulta;
    {
        DialogoSobreRelatorio aberto(dialogos_abertos_);
        abreTela(l.f.tela_consulta, this);
    }
    // Put back together with the title, since windows of this kind set titulo_tela_atual when they
    // are built.
    filtro_relatorio = filtro;
    titulo_tela_atual = d_.titulo;
    bool achou = true;
    if (chaveTexto(l.f)) {
        // A text key comes back in texto_retorno; the description handed over, or a text longer
        // than the field, is no code: nothing was chosen.
        const QString codigo = texto_retorno.trimmed();
        if (codigo.isEmpty() || texto_retorno == enviado || codigo.size() > l.edt->maxLength()) {
            return;
        }
        achou = buscaCodigo(l, texto_retorno, Busca::Consulta);
    } else if (codigo_retorno != 0) {
        achou = buscaCodigo(l, codigo_retorno, Busca::Consulta);
    }
    if (!achou) {
        l.edt->clear();
        l.descricao->clear();
    }
}

// Handles the keys and the loss of focus of the code edits. Returning true swallows a key; a lost
// focus is passed on, because the edit has to handle it as well.
bool JanelaRelatorio::eventFilter(QObject* alvo, QEvent* evento) {
    for (auto& l : codigos_) {
        if (alvo != l->edt) {
            continue;
        }
        if (evento->type() == QEvent::FocusOut) {
            // A window the report opens over itself (the destination, a lookup, a registration)
            // is no leaving of the field: what it holds goes on as it is.
            if (dialogos_abertos_ > 0) {
                continue;
            }
            LinhaCodigo* lc = l.get();
            executa([this, lc] { saiCodigo(*lc); });
        } else if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            if (k->key() == Qt::Key_F3) {
                if (consultaPessoa(l->f) || l->f.tela_cadastro == QLatin1String("frmcad_pessoa")) {
                    limpa_selecao_pessoa();  // a person left by another window would open instead
                }
                if (l->f.prepara_cadastro) {
                    l->f.prepara_cadastro();
                }
                DialogoSobreRelatorio aberto(dialogos_abertos_);
                abreTela(l->f.tela_cadastro, this);
                return true;
            }
            if (k->key() == Qt::Key_F4) {
                LinhaCodigo* lc = l.get();
                executa([this, lc] { consultaCodigo(*lc); });
                return true;
            }
            // A dot moves through the levels of a masked code, so it passes although it is no
            // digit. Free text keys take any character, and the other fields refuse what
            // recusa_tecla_numerica rejects.
            const bool ponto = !l->f.mascara.isEmpty() && k->text() == QLatin1String(".");
            if (!ponto && !l->f.chave_texto && recusa_tecla_numerica(k)) {
                if (tecla_recusada_relatorio) {
                    tecla_recusada_relatorio();
                }
                return true;
            }
        }
    }
    return ui::Janela::eventFilter(alvo, evento);
}

// Gives the order in which conditions and caption lines are written. With codes a, b and c and the
// order {c}, the result is c, a, b. Unknown keys are ignored; a key listed twice would repeat its
// row, so list each one once.
std::vector<JanelaRelatorio::LinhaCodigo*> JanelaRelatorio::codigosNaOrdem(const QStringList& ordem) const {
    std::vector<LinhaCodigo*> linhas;
    for (const QString& chave : ordem) {
        for (const auto& l : codigos_) {
            if (l->f.chave == chave) {
                linhas.push_back(l.get());
            }
        }
    }
    // A key the order leaves out keeps its place after the ordered ones.
    for (const auto& l : codigos_) {
        if (std::find(linhas.begin(), linhas.end(), l.get()) == linhas.end()) {
            linhas.push_back(l.get());
        }
    }
    return linhas;
}

// Checks the applied filters and stores the dates and codes that monta_filtros then uses, so it
// must run first. The first failure shows one message, focuses the field and throws Abort, which
// ends the whole filtering before any query.
void JanelaRelatorio::valida_filtros() {
    // Does not return. The lines after a call rely on that: they use the parsed dates without
    // testing them again.
    const auto falha = [](const QString& texto, QWidget* campo) {
        mostra_mensagem(texto);
        campo->setFocus();
        throw Abort();
    };
    const auto valida_data = [&](LinhaData* l) {
        if (!l->aplicada()) {
            return;
        }
        if (l->f.mensal) {
            const int ano_inicial = l->ano_inicial->currentText().toInt();
            const int ano_final = l->ano_final->currentText().toInt();
            if (ano_final < ano_inicial) {
                falha(QStringLiteral("O Ano Inicial não pode ser Maior que o Ano Final. Verifique..."), l->ano_inicial);
            }
            // The months are compared only within the same year: November 2023 to February 2024 is
            // a good span though 10 is greater than 1.
            if (ano_final == ano_inicial && l->mes_final->currentIndex() < l->mes_inicial->currentIndex()) {
                falha(QStringLiteral("O Mês Inicial não pode ser Maior que o Mês Final. Verifique..."), l->mes_inicial);
            }
            return;
        }
        const auto de = ui::leData(l->inicial->text());
        if (!de) {
            falha(l->f.mensagem_inicial.isEmpty()
                      ? l->f.nome_inicial + QStringLiteral(" não Informado ou Inválido. Verifique...")
                      : l->f.mensagem_inicial,
                  l->inicial);
        }
        if (l->f.unica) {
            l->de = l->ate = *de;
            return;
        }
        const auto ate = ui::leData(l->final_->text());
        if (!ate) {
            falha(l->f.mensagem_final.isEmpty()
                      ? l->f.nome_final + QStringLiteral(" não Informado ou Inválido. Verifique...")
                      : l->f.mensagem_final,
                  l->final_);
        }
        l->de = *de;
        l->ate = *ate;
    };
    const auto valida_codigo = [&](LinhaCodigo* l) {
        if (!l->cb->isChecked()) {
            return;
        }
        // The value filtered is the one found now, never the text as typed.
        if (!buscaDigitado(*l, Busca::Filtrar)) {
            falha(l->f.mensagem_falta.isEmpty()
                      ? l->f.assunto +
                            QStringLiteral(" não Informado. Preencha o Campo para Continuar...")
                      : l->f.mensagem_falta,
                  l->edt);
        }
        if (!chaveTexto(l->f)) {
            // The edit now holds the number buscaCodigo wrote back, so the conversion reads a code
            // that was found.
            l->codigo = l->edt->text().toInt();
        }
    };
    // The window's order first (periods, codes and its own checks by key), then whatever it
    // leaves out in the default order: periods, codes, the window's own checks.
    std::vector<LinhaData*> datas;
    std::vector<LinhaCodigo*> codigos;
    // Remembers whether the declared order already ran the window's own checks, so valida_membro
    // runs at the end only if it has not.
    bool membro = false;
    for (const QString& chave : d_.ordem_validacao) {
        if (chave == kValidaMembro) {
            membro = true;
            valida_membro();
            continue;
        }
        for (auto& l : datas_) {
            if (l->f.chave == chave) {
                datas.push_back(l.get());
                valida_data(l.get());
            }
        }
        for (auto& l : codigos_) {
            if (l->f.chave == chave) {
                codigos.push_back(l.get());
                valida_codigo(l.get());
            }
        }
    }
    for (auto& l : datas_) {
        if (std::find(datas.begin(), datas.end(), l.get()) == datas.end()) {
            valida_data(l.get());
        }
    }
    for (auto& l : codigos_) {
        if (std::find(codigos.begin(), codigos.end(), l.get()) == codigos.end()) {
            valida_codigo(l.get());
        }
    }
    if (!membro) {
        valida_membro();
    }
}

// Rebuilds the condition, its parameters and the three caption texts from scratch, so nothing of
// an earlier run remains. Each applied filter adds exactly one line to each caption text, even a
// blank one, or the memos on the page would no longer match line by line. filtro_relatorio is set
// at the end, after the hooks had their chance to add to the text.
void JanelaRelatorio::monta_filtros() {
    titulo_relatorio = d_.titulo_relatorio;
    rotulos_filtro_relatorio.clear();
    complemento_filtro_relatorio.clear();
    valores_filtro_relatorio.clear();
    parametros_.clear();
    QString filtro = d_.condicao_inicial.isEmpty()
                         ? QStringLiteral(" WHERE ") + d_.alias + QStringLiteral(".EMPRESA = :EMPRESA")
                         : d_.condicao_inicial;
    // Set whether or not the condition names it; prepara skips parameters that a statement does
    // not have.
    parametros_["EMPRESA"] = empresa_atual;
    const QChar fim(13);
    for (auto& l : datas_) {
        if (!l->aplicada()) {
            continue;
        }
        // The key in capitals is the stem of the parameter names: key "emissao" gives
        // :EMISSAO_INICIAL and :EMISSAO_FINAL. A statement written by a report has to use these
        // names.
        const std::string nome = maiusculas(l->f.chave);
        // The chosen type supplies both the caption and the column. The combo was filled from
        // f.tipos in order, so its index is valid for that list.
        const TipoData* tipo =
            l->tipo && l->tipo->currentIndex() >= 0 ? &l->f.tipos[static_cast<std::size_t>(l->tipo->currentIndex())] : nullptr;
        rotulos_filtro_relatorio += (tipo ? tipo->rotulo : l->f.rotulo) + QStringLiteral(" ==>") + fim;
        complemento_filtro_relatorio += QStringLiteral(" ") + fim;
        if (l->f.mensal) {
            valores_filtro_relatorio += QStringLiteral("   ") + l->mes_inicial->currentText() + QStringLiteral(" de ") +
                                        l->ano_inicial->currentText() + QStringLiteral("  à  ") +
                                        l->mes_final->currentText() + QStringLiteral(" de ") +
                                        l->ano_final->currentText() + fim;
            filtro += monta_condicao_periodo(l->f.coluna, l->mes_inicial->currentIndex() + 1,
                                             l->ano_inicial->currentText().toInt(), l->mes_final->currentIndex() + 1,
                                             l->ano_final->currentText().toInt(), nome, parametros_);
            continue;
        }
        if (l->f.unica) {
            valores_filtro_relatorio += QStringLiteral(" ") + l->inicial->text() + fim;
            parametros_[nome + "_INICIAL"] = l->de;
            continue;
        }
        valores_filtro_relatorio += QStringLiteral(" ") + l->inicial->text() + l->f.separador +
                                    l->final_->text() + fim;
        const QString coluna = tipo ? tipo->coluna : l->f.coluna;
        const QString parametro = QString::fromStdString(nome);
        if (coluna.isEmpty()) {
            // The member's own statement takes the two dates.
            parametros_[nome + "_INICIAL"] = l->de;
            parametros_[nome + "_FINAL"] = l->ate;
            continue;
        }
        if (l->f.carimbo_tempo) {
            // A moment of the last day is below its next midnight, whatever its time.
            filtro += QStringLiteral("  AND ") + coluna + QStringLiteral(" >= :") + parametro +
                      QStringLiteral("_INICIAL AND ") + coluna + QStringLiteral(" < :") + parametro +
                      QStringLiteral("_FINAL") + l->f.fecho;
            // For 1 to 31 January the bounds are 1 January 00:00, included, and 1 February 00:00,
            // excluded. BETWEEN with plain dates would lose what happened during the 31st.
            parametros_[nome + "_INICIAL"] = QDateTime(l->de, QTime(0, 0));
            parametros_[nome + "_FINAL"] = QDateTime(l->ate.addDays(1), QTime(0, 0));
            continue;
        }
        filtro += QStringLiteral("  AND ") + coluna + QStringLiteral(" BETWEEN :") + parametro +
                  QStringLiteral("_INICIAL AND :") + parametro + QStringLiteral("_FINAL") + l->f.fecho;
        parametros_[nome + "_INICIAL"] = l->de;
        parametros_[nome + "_FINAL"] = l->ate;
    }
    // Called between periods and codes, so a report can place its conditions and caption lines
    // there; monta_membro does the same after the codes.
    monta_apos_datas(filtro);
    for (LinhaCodigo* l : codigosNaOrdem(d_.ordem_filtros)) {
        if (!l->cb->isChecked()) {
            continue;
        }
        const std::string nome = maiusculas(l->f.chave);
        rotulos_filtro_relatorio += l->f.rotulo + QStringLiteral(" ==>") + fim;
        complemento_filtro_relatorio += l->edt->displayText() + fim;
        valores_filtro_relatorio += QStringLiteral(" - ") + l->descricao->text() + fim;
        if (l->f.faixa || l->f.faixa_linha) {
            const QString codigo = l->edt->displayText();
            // faixa_linha has priority over faixa, since it also gets the value read from the row,
            // such as the account type. The bounds become the parameters with _DE and _ATE.
            const auto [de, ate] = l->f.faixa_linha ? l->f.faixa_linha(codigo, l->valor_faixa) : l->f.faixa(codigo);
            filtro += QStringLiteral("  AND ") + l->f.coluna + QStringLiteral(" BETWEEN :") +
                      QString::fromStdString(nome) + QStringLiteral("_DE AND :") +
                      QString::fromStdString(nome) + QStringLiteral("_ATE");
            parametros_[nome + "_DE"] = db::Value(de);
            parametros_[nome + "_ATE"] = db::Value(ate);
            continue;
        }
        // Without a column no condition is written, but the parameter is still defined for the
        // report's own statement.
        if (!l->f.coluna.isEmpty()) {
            filtro += QStringLiteral("  AND ") + l->f.coluna + QStringLiteral(" = :") + QString::fromStdString(nome);
        }
        parametros_[nome] = !l->f.mascara.isEmpty() ? db::Value(l->edt->displayText())
                            : l->f.chave_texto     ? db::Value(l->edt->text())
                                                   : db::Value(l->codigo);
    }
    monta_membro(filtro);
    filtro_relatorio = filtro;
}

// Makes a statement on the window's connection and fills in the parameters it names. Those it does
// not name are skipped, so one set can serve several statements of a report; one that was never
// defined stays unfilled.
std::unique_ptr<db::Statement> JanelaRelatorio::prepara(const std::string& sql) {
    auto st = std::make_unique<db::Statement>(conexao(), sql,
                                              d_.caminho == Caminho::A ? nullptr : trgeral_.get());
    for (const auto& [nome, valor] : parametros_) {
        if (st->hasParam(nome)) {
            st->param(nome) = valor;
        }
    }
    return st;
}

// Rounds half away from zero as the decimal text would. With two places 2.346 scales to 234.6, its
// fraction is over the half, and 235 / 100 gives 2.35; 2.345 lies at the half and goes through the
// text.
double JanelaRelatorio::arredonda(double valor, int casas) {
    // Row after row of a large table: worked out in binary, as the text would give it. The
    // text rounds the shortest decimal form half up, which differs from the scaled binary
    // value by far less than a millionth below a billion: a fraction that far from the half
    // rounds the same way, and the quotient is the double nearest the text read back. Halves,
    // huge values and unusual places go through the text.
    static constexpr double kPotencias[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
    if (casas >= 0 && casas <= 4 && std::isfinite(valor)) {
        const double escala = kPotencias[casas];
        const double escalado = std::fabs(valor) * escala;
        if (escalado < 1e9) {
            const double inteiro = std::floor(escalado);
            const double fracao = escalado - inteiro;
            if (std::fabs(fracao - 0.5) > 1e-6) {
                const double unidades = fracao > 0.5 ? inteiro + 1.0 : inteiro;
                // Returns a plain zero, so a small negative such as -0.004 does not become -0.0
                // and print with a sign.
                if (unidades == 0.0) {
                    return 0.0;
                }
                const double r = unidades / escala;
                return valor < 0 ? -r : r;
            }
        }
    }
    return ui::leNumero(ui::formataNumero(valor, casas)).value_or(0.0);
}

// Leaves tbtemp_ in edit on the row with this key, or in a new row that has it, so a report can
// add amounts up by key. The caller fills in the amounts and posts. findNearest gets the key
// alone, so the dataset must be ordered by campo.
void JanelaRelatorio::mescla(const std::string& campo, const db::Value& chave) {
    // The nearest row may hold another key, so the value is compared before it is taken as a
    // match.
    if (!tbtemp_.isEmpty() && tbtemp_.findNearest({chave}) &&
        tbtemp_.fieldByName(campo).value() == chave) {
        tbtemp_.edit();
        return;
    }
    tbtemp_.append();
    for (int i = 0; i < tbtemp_.fieldCount(); ++i) {
        db::Field& f = tbtemp_.field(i);
        // Amounts start at 0.0 and not at null, so the caller can add to them at once.
        if (f.dataType() == ColumnInfo::Type::Float) {
            f.setValue(0.0);
        }
    }
    tbtemp_.fieldByName(campo).setValue(chave);
}

// Runs the report's query. Outside Caminho::C the rows are copied into tbtemp_ by field name:
// query columns without a field there are ignored, and fields the query lacks are not set. A
// report may override this to fill tbtemp_ in another way.
void JanelaRelatorio::filtra_dados() {
    auto st = prepara(consulta(filtro_relatorio.toStdString()));
    st->execute();
    if (d_.caminho == Caminho::C) {
        // Read as the report walks it: its first page does not wait for the last row.
        query1_.openStatement(std::move(st), kLinhasPorLeitura);
        return;
    }
    while (st->next()) {
        tbtemp_.append();
        for (int i = 0; i < st->fieldCount(); ++i) {
            db::Field* f = tbtemp_.findField(st->fieldName(i));
            if (!f) {
                continue;
            }
            if (f->dataType() == ColumnInfo::Type::Float) {
                // Each amount is rounded as it is stored, so the totals add up the same figures
                // that the rows show.
                f->setValue(arredonda(st->field(i).asDouble()));
            } else {
                f->setValue(st->field(i));
            }
        }
        tbtemp_.post();
    }
}

void JanelaRelatorio::btnfiltrarClick() {
    // Messages, the progress window and the destination window take the focus from the edits; this
    // keeps eventFilter from treating that as leaving a code field.
    DialogoSobreRelatorio aberto(dialogos_abertos_);
    valida_filtros();
    monta_filtros();
    const bool progresso = d_.caminho != Caminho::C;
    if (progresso) {
        // The grid is detached before its dataset is emptied; the old model is deleted further
        // down, once the new rows are in.
        if (modelo_) {
            dbtemp_->setModel(nullptr);
        }
        tbtemp_.close();
        tbtemp_.createDataSet();
        inicia_barra_progresso(0, d_.texto_progresso);
    }
    try {
        filtra_dados();
    } catch (...) {
        // A database error must not leave the wait window behind.
        finaliza_barra_progresso();
        throw;
    }
    if (progresso) {
        finaliza_barra_progresso();
    }
    if (d_.grade) {
        delete modelo_;
        modelo_ = new ui::ModeloGrade(tbtemp_, this);
        std::vector<ui::ColunaGrade> colunas;
        for (const ColunaRelatorio& c : d_.colunas) {
            colunas.push_back({c.campo, c.titulo, c.mascara, true});
        }
        modelo_->defineColunas(colunas);
        ajusta_grade(*modelo_);
        tbtemp_.first();
        ui::ligaGrade(dbtemp_, modelo_);
        for (const ColunaRelatorio& c : d_.colunas) {
            if (!c.soma) {
                continue;
            }
            double soma = 0;
            // The whole result is walked for each summed column, which moves the current row; the
            // call to first after the loop brings the grid back to the top.
            for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
                soma += tbtemp_.fieldByName(c.campo).asFloat();
            }
            findChild<QLineEdit*>(QStringLiteral("edttotal_") + QString::fromStdString(c.campo).toLower())
                ->setText(ui::formataNumero(soma, c.mascara.isEmpty() ? QStringLiteral(",0.00") : c.mascara));
        }
        tbtemp_.first();
        dbtemp_->setFocus();
        // With a grid the report is not printed here; the user looks at the rows and prints with
        // btnimprimirClick.
        return;
    }
    db::ClientDataSet& resultado = d_.caminho == Caminho::C ? query1_ : tbtemp_;
    if (resultado.isEmpty()) {
        mostraSemDados();
        throw Abort();
    }
    // What the report left unread is read after it, so the result ends whole (query1, or a
    // tbtemp a member fills as the report walks it).
    try {
        imprime();
    } catch (...) {
        try {
            resultado.fetchAll();
        } catch (...) {
            // The report's own failure is the one the user is told of.
        }
        throw;
    }
    resultado.fetchAll();
}

// The grand-total caption stands only above figures: a summary holding nothing but its rule,
// the caption and the count prints no caption.
static void so_total_com_valores(report::Report& r) {
    for (const auto& b : r.bands()) {
        if (b->kind != report::BandKind::Summary || b->name != QLatin1String("resumo")) {
            continue;
        }
        static const QStringList proprios{QStringLiteral("qrlinha_resumo"), QStringLiteral("qrltotal_geral"),
                                          QStringLiteral("qrlcontagem")};
        const bool valores = std::any_of(b->elements.begin(), b->elements.end(), [](const report::Element& e) {
            return e.visible && !proprios.contains(e.name);
        });
        for (report::Element& e : b->elements) {
            if (e.name == QLatin1String("qrltotal_geral") && !valores) {
                e.visible = false;
            }
        }
    }
}

// The columns of the report may differ from those of the grid; with none declared for it, the
// grid's are used. A report with its own layout overrides this, and the paper type comes from the
// destination window.
std::unique_ptr<report::Report> JanelaRelatorio::escolhe_relatorio(int papel) {
    return pagina_padrao(d_.colunas_relatorio.empty() ? d_.colunas : d_.colunas_relatorio, d_.paisagem, papel,
                         d_.contagem);
}

void JanelaRelatorio::btnimprimirClick() {
    DialogoSobreRelatorio aberto(dialogos_abertos_);
    // Printing needs rows from an earlier filtering. Without them the user is told, sent to the
    // first filter, and Abort ends the click.
    if (!tbtemp_.active() || tbtemp_.isEmpty()) {
        mostraSemDados();
        primeiroFiltro()->setFocus();
        throw Abort();
    }
    imprime();
}

// Asks for the destination, builds the page and sends it. The answer comes back in globals:
// contador_linhas_impressao holds the destination here, with 0 to give up, 1 for the preview, and
// 2 or 3 for a printer.
void JanelaRelatorio::imprime() {
    mostra_destino(this, [this](TfrmDestino& destino) { destino.maximo_copias = d_.maximo_copias; });
    titulo_tela_atual = d_.titulo;
    if (contador_linhas_impressao == 0) {
        return;
    }
    db::ClientDataSet& resultado = d_.caminho == Caminho::C ? query1_ : tbtemp_;
    auto relatorio = escolhe_relatorio(papel_relatorio_tipo);
    if (!d_.rotulo_filtro.isEmpty()) {
        relatorio->element(QStringLiteral("filtro"), QStringLiteral("qrlopcao_filtro")).text = d_.rotulo_filtro;
    }
    auto linhas = linhas_relatorio(resultado);
    // A plain pointer: linhas must stay in scope until the job is done, which holds because both
    // ways of sending below finish before this function returns.
    relatorio->source = linhas.get();
    ajusta_relatorio(*relatorio);
    so_total_com_valores(*relatorio);
    // The grid lets go of the rows while the report walks them.
    if (dbtemp_) {
        dbtemp_->setModel(nullptr);
    }
    // Reconnects the grid on every way out, including an exception from the report, so the rows do
    // not vanish from the window. Windows without a grid or model are passed over.
    struct Religa {
        JanelaRelatorio* j;
        ~Religa() {
            if (j->dbtemp_ && j->modelo_) {
                ui::ligaGrade(j->dbtemp_, j->modelo_);
            }
        }
    } religa{this};
    report::Job job{{relatorio.get()}, {}};
    // Text mode chosen for a printer: the same page in the printer's own font on LPT1.
    if (destino_impressao == 2 && contador_linhas_impressao >= 2 && !porta_lpt1.isEmpty()) {
        ArquivoImpressaoDos arquivo(porta_lpt1);
        arquivo.escreve(report::textModeBytes(job));
        arquivo.fecha();
        return;
    }
    emite_relatorio(std::move(job), contador_linhas_impressao, d_.titulo_relatorio, this);
}

}  // namespace zx::forms
