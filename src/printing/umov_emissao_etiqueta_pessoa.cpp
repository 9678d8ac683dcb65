// Address labels of people: a list typed, looked up or brought in by role, printed on one of
// the two sheet layouts its label model names or, for any other model, through the report
// library's label routine row by row.

#include "printing/umov_emissao_etiqueta_pessoa.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/biblioteca_relatorios.h"
#include "common/codigo_barras.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/etiquetas.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_itens.h"
#include "printing/janela_etiquetas.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QToolButton>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zx::printing {
namespace etiqueta_pessoa {
namespace {

// One person as the labels show it, the texts cut to the list's widths.
struct DadosPessoa {
    // Zero and empty texts form the blank person monta_folha uses to fill the right half of an odd
    // last row.
    int cadastro = 0;
    QString nome, endereco, bairro, cidade;
};

// Reads the current row of either query, busca_pessoa's or pessoas_do_papel's, so both must select
// the same columns and the aliases NOME_CIDADE and ESTADO.
DadosPessoa le_pessoa(const db::Statement& st) {
    const auto texto = [&st](const char* campo) { return st.fieldByName(campo).asString(); };
    DadosPessoa p;
    p.cadastro = st.fieldByName("CADASTRO").asInteger();
    // The cuts, 80 for the name and 50 for the rest, match the sizes the window declares for its
    // list fields.
    p.nome = texto("NOME").left(80);
    // The cut comes after the joining: "RUA A" and "10" give "RUA A, 10", while a street of 50
    // characters or more loses its number.
    p.endereco = (texto("ENDERECO") + QStringLiteral(", ") + texto("NUMERO_ENDERECO")).left(50);
    p.bairro = texto("BAIRRO").left(50);
    // A person without a city still gets the postcode and the separators.
    p.cidade = (texto("CEP") + QStringLiteral(" - ") + texto("NOME_CIDADE") + QStringLiteral(", ") +
                texto("ESTADO"))
                   .left(50);
    return p;
}

std::optional<DadosPessoa> busca_pessoa(qint64 cadastro) {
    // A code of zero or less is answered without a query, the same way as a code that isn't found;
    // preenche then clears the row.
    if (cadastro <= 0) {
        return std::nullopt;
    }
    db::Statement st(dm->Firebird, R"sql(SELECT P.CADASTRO, P.NOME, P.ENDERECO, P.NUMERO_ENDERECO,
P.BAIRRO, P.CEP, C.NOME NOME_CIDADE, C.ESTADO
FROM CAD_PESSOA P
LEFT OUTER JOIN CAD_CIDADE C ON (C.CADASTRO = P.CIDADE)
WHERE P.CADASTRO = :CADASTRO)sql");
    st.param("CADASTRO") = db::Value(static_cast<std::int64_t>(cadastro));
    st.execute();
    if (!st.next()) {
        return std::nullopt;
    }
    return le_pessoa(st);
}

// The role buttons of " Filtrar por ", in the order they are tested, and the role column each
// one reads.
struct Papel {
    const char* nome;
    const char* legenda;
    const char* coluna;
};
// A button's position is its link to this table: the constructor creates the buttons in this order
// and btnimportarClick takes kPapeis[i] for papeis_[i].
constexpr Papel kPapeis[] = {
    {"rbclientes", "Clientes", "TIPO_CLIENTE"},
    {"rbfornecedores", "Fornecedores", "TIPO_FORNECEDOR"},
    {"rbvendedores", "Vendedores", "TIPO_VENDEDOR"},
    {"rbfuncionarios", "Funcionários", "TIPO_FUNCIONARIO"},
    {"rbtransportadoras", "Transportadoras", "TIPO_TRANSPORTADORA"},
    {"rbconvenios", "Convênios", "TIPO_CONVENIO"},
};

// The consumer's registration never gets a label.
constexpr int kPessoaConsumidor = 999999;

// Every person of the role, by code.
std::vector<DadosPessoa> pessoas_do_papel(const Papel& papel) {
    // The text ends in "P." so that the column name joins on directly, giving for instance "AND
    // P.TIPO_CLIENTE = :SIM". The outer join keeps people without a city.
    std::string sql = R"sql(SELECT P.CADASTRO, P.NOME, P.ENDERECO, P.NUMERO_ENDERECO,
P.BAIRRO, P.CEP, C.NOME NOME_CIDADE, C.ESTADO
FROM CAD_PESSOA P
LEFT OUTER JOIN CAD_CIDADE C ON (C.CADASTRO = P.CIDADE)
WHERE P.CADASTRO <> :CONSUMIDOR
AND P.)sql";
    // The column comes from the fixed table above, never from typed text.
    sql += papel.coluna;
    sql += " = :SIM\nORDER BY P.CADASTRO";
    db::Statement st(dm->Firebird, sql);
    st.param("CONSUMIDOR") = kPessoaConsumidor;
    // '2' is the value that marks a person as having the role.
    st.param("SIM") = QStringLiteral("2");
    st.execute();
    std::vector<DadosPessoa> pessoas;
    while (st.next()) {
        pessoas.push_back(le_pessoa(st));
    }
    return pessoas;
}

// The two sheet layouts the label model's description names.
enum class Folha { Padrao, Compacta };

// Only surrounding blanks are forgiven; the comparison is exact and case-sensitive. Nothing
// returned means the label goes through the report library instead of a sheet.
std::optional<Folha> folha_do_modelo(const QString& modelo) {
    const QString m = modelo.trimmed();
    if (m == QLatin1String("ETIQUETA PESSOA A4")) {
        return Folha::Padrao;
    }
    if (m == QLatin1String("ETIQUETA PESSOA A4 COMPACTA")) {
        return Folha::Compacta;
    }
    return std::nullopt;
}

// Size of one label. The sheet puts two side by side, so twice the width has to fit on the paper.
struct Medidas {
    double largura_mm, altura_mm;
};
constexpr Medidas kMedidasPadrao{101.3, 33.9};
constexpr Medidas kMedidasCompacta{100.0, 25.4};

// Labels two by two: each row of the sheet holds the list's rows in order, left then right.
struct FolhaEtiquetas {
    // The report points to these rows without owning them. Declared first, they are destroyed
    // last, and since both live on the heap their addresses hold when the struct is moved.
    std::unique_ptr<report::MemoryRowSource> linhas;
    std::unique_ptr<report::Report> relatorio;
};

// The order is a contract with monta_folha, which appends values by position: five for the left
// label, five for the right, then SEGUNDA. The suffixes 1 and 2 are also what the drawing
// functions add to the field names.
const QStringList& campos_folha() {
    static const QStringList campos{
        QStringLiteral("NOME_PESSOA_1"),   QStringLiteral("ENDERECO_PESSOA_1"),
        QStringLiteral("BAIRRO_PESSOA_1"), QStringLiteral("CIDADE_PESSOA_1"),
        QStringLiteral("LINHA_CIDADE_1"),  QStringLiteral("NOME_PESSOA_2"),
        QStringLiteral("ENDERECO_PESSOA_2"), QStringLiteral("BAIRRO_PESSOA_2"),
        QStringLiteral("CIDADE_PESSOA_2"), QStringLiteral("LINHA_CIDADE_2"),
        QStringLiteral("SEGUNDA")};
    return campos;
}

// Draws one label starting at x; lado, "1" or "2", completes both the element names and the data
// fields. It has to add the same number of elements for either side, because monta_folha finds the
// right label by halving the band's list.
void desenha_padrao(report::Band& b, const QString& lado, double x, double w, double h) {
    using report::Element;
    const report::Font dado{QStringLiteral("Arial"), 10};
    const report::Font rotulo{QStringLiteral("Arial"), 10, true};
    // The frame as four thin lines, as the sheet was designed.
    b.add(Element::line(QStringLiteral("linha_topo_") + lado, {x, 0}, {x + w - 1, 0}, 0.5));
    b.add(Element::line(QStringLiteral("linha_base_") + lado, {x, h - 1}, {x + w - 1, h - 1}, 0.5));
    b.add(Element::line(QStringLiteral("linha_esquerda_") + lado, {x, 0}, {x, h - 1}, 0.5));
    // The right edge is drawn at x + w - 1, one pixel short of the neighbour's left edge at x + w,
    // so the two frames don't overlap.
    b.add(Element::line(QStringLiteral("linha_direita_") + lado, {x + w - 1, 0}, {x + w - 1, h - 1}, 0.5));
    b.add(Element::label(QStringLiteral("rotulo_nome_") + lado, {x + 6, 14, 78, 18},
                         QStringLiteral("Nome.:"), rotulo));
    // Captions start 6 pixels in and values 84 pixels in; the width w - 90 ends the value 6 pixels
    // before the label's right edge.
    b.add(Element::dataField(QStringLiteral("nome_") + lado, {x + 84, 14, w - 90, 18},
                             QStringLiteral("NOME_PESSOA_") + lado, dado));
    b.add(Element::label(QStringLiteral("rotulo_endereco_") + lado, {x + 6, 50, 78, 18},
                         QStringLiteral("Endereço.:"), rotulo));
    b.add(Element::dataField(QStringLiteral("endereco_") + lado, {x + 84, 50, w - 90, 18},
                             QStringLiteral("ENDERECO_PESSOA_") + lado, dado));
    // Neighbourhood and city share one line in this layout, so it uses the joined field instead of
    // BAIRRO_PESSOA and CIDADE_PESSOA.
    b.add(Element::dataField(QStringLiteral("cidade_") + lado, {x + 6, 86, w - 12, 18},
                             QStringLiteral("LINHA_CIDADE_") + lado, dado));
}

// Without a frame and with neighbourhood and city on separate lines. Like the other layout, it
// must add as many elements for the left label as for the right.
void desenha_compacta(report::Band& b, const QString& lado, double x, double w) {
    using report::Element;
    const report::Font rotulo{QStringLiteral("Arial"), 10, true};
    const report::Font dado{QStringLiteral("Arial"), 8};
    const struct {
        const char* nome;
        const char* legenda;
        const char* campo;
        // Replaces the size in the shared font, so the name prints at 9 points and the other lines
        // at 8.
        double tamanho;
    } linhas[] = {
        {"nome_", "Nome.:", "NOME_PESSOA_", 9},
        {"endereco_", "Endereço.:", "ENDERECO_PESSOA_", 8},
        {"bairro_", "Bairro.....:", "BAIRRO_PESSOA_", 8},
        {"cidade_", "Cidade.....:", "CIDADE_PESSOA_", 8},
    };
    // The rows start at 6, 27, 48 and 69; the last caption ends at 87, so the band can't be lower
    // than that.
    double y = 6;
    for (const auto& l : linhas) {
        const QString nome = QString::fromLatin1(l.nome) + lado;
        // Captions are converted as UTF-8 because of accents such as the one in "Endereço"; the
        // element and field names are plain ASCII.
        b.add(Element::label(QStringLiteral("rotulo_") + nome, {x + 6, y, 80, 18},
                             QString::fromUtf8(l.legenda), rotulo));
        report::Font f = dado;
        f.pointSize = l.tamanho;
        // The value sits 2 pixels below its caption and is 2 pixels lower in height, so both end
        // on the same line.
        b.add(Element::dataField(nome, {x + 86, y + 2, w - 92, 16},
                                 QString::fromLatin1(l.campo) + lado, f));
        y += 21;
    }
}

// The sheet of the chosen layout over the people in order, one label each, on the paper of the
// destination dialog (QuickReport's code: 1 Letter, else A4).
FolhaEtiquetas monta_folha(Folha folha, const std::vector<DadosPessoa>& pessoas, int papel) {
    using namespace report;
    FolhaEtiquetas f;
    f.linhas = std::make_unique<MemoryRowSource>(campos_folha());
    // Takes people two at a time: three people give the rows (0, 1) and (2, blank). An empty list
    // gives no rows.
    for (std::size_t i = 0; i < pessoas.size(); i += 2) {
        std::vector<QVariant> linha;
        for (std::size_t k = i; k < i + 2; ++k) {
            const DadosPessoa p = k < pessoas.size() ? pessoas[k] : DadosPessoa{};
            // For the blank person the joined cell still comes out as " - ". Empty data alone
            // would therefore not leave the right label blank, and its elements have to be hidden.
            linha.insert(linha.end(), {p.nome, p.endereco, p.bairro, p.cidade,
                                       p.bairro + QStringLiteral(" - ") + p.cidade});
        }
        // Tells whether the right label has a person: with three people it is true for i = 0 (1 <
        // 3) and false for i = 2 (3 < 3).
        linha.emplace_back(i + 1 < pessoas.size());
        f.linhas->append(std::move(linha));
    }
    f.relatorio = std::make_unique<Report>();
    Report& r = *f.relatorio;
    r.title = QStringLiteral("Emissão do Recibo de Embarque");
    r.source = f.linhas.get();
    r.page = papel == 1 ? PageSetup::letter() : PageSetup::a4();
    // The margins come from what two labels leave over. On A4, 210 mm wide, the standard layout
    // uses 202.6 mm and leaves 3.7 mm on each side; the compact one uses 200 mm and leaves 5 mm.
    const Medidas m = folha == Folha::Padrao ? kMedidasPadrao : kMedidasCompacta;
    // The two labels centred across the paper.
    r.page.marginLeftMm = r.page.marginRightMm = (r.page.widthMm - 2 * m.largura_mm) / 2;
    // On A4 this leaves 287 mm of height, room for eight rows of the standard label or eleven of
    // the compact one.
    r.page.marginTopMm = r.page.marginBottomMm = 5.0;
    const double w = mmToPx(m.largura_mm);
    const double h = mmToPx(m.altura_mm);
    Band& b = r.addBand(BandKind::Detail, QStringLiteral("etiquetas"), h);
    for (int lado = 0; lado < 2; ++lado) {
        const QString n = QString::number(lado + 1);
        if (folha == Folha::Padrao) {
            desenha_padrao(b, n, w * lado, w, h);
        } else {
            desenha_compacta(b, n, w * lado, w);
        }
    }
    // Works because the band holds nothing but the two labels, left one first: 9 of 18 elements in
    // the standard layout, 8 of 16 in the compact one. An element added to the band outside the
    // drawing functions would shift the split.
    const std::size_t metade = b.elements.size() / 2;
    // The right label of an odd last row stays blank, frame included.
    b.beforePrint = [metade](Band& banda, Context& c) {
        // Set on every row, to visible as well as hidden, since the same elements are reused from
        // one row to the next.
        const bool segunda = c.value(QStringLiteral("SEGUNDA")).toBool();
        for (std::size_t i = metade; i < banda.elements.size(); ++i) {
            banda.elements[i].visible = segunda;
        }
    };
    return f;
}

// Used both as the window's name and as its key in the screen registry, so the two can't drift
// apart.
const char* const kTela = "frmmov_emissao_etiqueta_pessoa";
const char* const kTitulo = "Emissão das Etiquetas das Pessoas";

using Tipo = db::ColumnInfo::Type;

// Columns of the grid.
enum Coluna { kPessoa = 0, kNome = 1, kEtiquetas = 2 };

// The list in tbtemp_ is the centre of the window. Typing a code, the lookup and the import by
// role all write a person through poePessoa, and both ways of printing read the rows back through
// pessoasLista.
class Tfrmmov_emissao_etiqueta_pessoa : public JanelaEtiquetas {
public:
    explicit Tfrmmov_emissao_etiqueta_pessoa(QWidget* pai)
        : JanelaEtiquetas(pai, kTela, QString::fromUtf8(kTitulo), "dbpessoa") {
        campo("PESSOA", Tipo::Integer);
        campo("NOME_PESSOA", Tipo::String, 80);
        campoEtiquetas();
        // Address, neighbourhood and city travel with the row for printing but have no grid
        // column.
        campo("ENDERECO_PESSOA", Tipo::String, 50);
        campo("BAIRRO_PESSOA", Tipo::String, 50);
        campo("CIDADE_PESSOA", Tipo::String, 50);
        criaLista();
        // The hooks are attached after criaLista, once the fields declared above are part of the
        // list.
        tbtemp_.fieldByName("NOME_PESSOA").onSetText = [](db::Field& f, const QString& t) {
            f.setAsString(t.toUpper().left(80));
        };
        tbtemp_.fieldByName("PESSOA").onSetText = [this](db::Field&, const QString& t) { digitaPessoa(t); };
        // The order has to follow the enum Coluna, whose values are used as column indexes here
        // and when moving around the grid.
        defineColunas({{"PESSOA", QStringLiteral("Pessoa")},
                       {"NOME_PESSOA", QStringLiteral("Razão Social")},
                       {"QUANTIDADE", QStringLiteral("Etiquetas")}},
                      kEtiquetas, {kNome});
        grade_->setColumnWidth(kNome, 480);

        gbfiltro_ = new QGroupBox(QStringLiteral(" Filtrar por "), this);
        gbfiltro_->setObjectName(QStringLiteral("gbfiltro"));
        auto* papeis = new QHBoxLayout(gbfiltro_);
        for (const Papel& p : kPapeis) {
            auto* rb = new QRadioButton(QString::fromUtf8(p.legenda), gbfiltro_);
            rb->setObjectName(QString::fromLatin1(p.nome));
            papeis->addWidget(rb);
            papeis_.push_back(rb);
        }
        defineRegraLinha({"CAD_PESSOA", false, "PESSOA", "NOME_PESSOA",
                          QStringLiteral("Nome da Pessoa não Informado. Verifique..."),
                          QStringLiteral("Quantidade de Etiquetas não Informada ou Inválida. Verifique...")});
        // F3: a new person with no role chosen beforehand.
        sbpessoa_ = defineConsulta("sbpessoa", QStringLiteral("Consulta da Pessoa ( F4 )"), [this] { consultaPessoa(); },
                                   QStringLiteral("frmcad_pessoa"), [] { limpa_selecao_pessoa(); });
        auto* topo = new QHBoxLayout;
        topo->addWidget(gbfiltro_, 1);
        topo->addWidget(sbpessoa_, 0, Qt::AlignBottom);
        corpo_->insertLayout(0, topo);
        btnimportar_ = botao("btnimportar", QStringLiteral("Importar Todos"), [this] { btnimportarClick(); });
    }

protected:
    // Opening the window gives the same state as the clear button: no role checked and the base
    // class's own clearing done.
    void prepara() override { btnlimparClick(); }

    void btnlimparClick() override {
        // Radio buttons of one group cannot all be unchecked while they exclude each other.
        for (QRadioButton* rb : papeis_) {
            rb->setAutoExclusive(false);
            rb->setChecked(false);
            rb->setAutoExclusive(true);
        }
        JanelaEtiquetas::btnlimparClick();
    }

    QString itemExclusao() override { return tbtemp_.fieldByName("NOME_PESSOA").asString(); }

    // Enter asks for printing only in the labels column of the last row, and only while that row
    // has no name, that is, on the blank line left after the list was filled in. Elsewhere it
    // keeps its usual meaning.
    bool enterImprime(const QModelIndex& celula) override {
        return celula.column() == kEtiquetas && celula.row() == modelo_->rowCount() - 1 &&
               tbtemp_.fieldByName("NOME_PESSOA").asString().trimmed().isEmpty();
    }

    void btnimprimirClick() override {
        if (!iniciaEmissao(QStringLiteral("Não Existem Pessoas Selecionadas. Verifique..."),
                           QStringLiteral("Desejas Realmente Imprimir as Etiquetas dos Clientes ?"))) {
            return;
        }
        // The label model alone decides the route: a known sheet goes through the report engine,
        // anything else through the library.
        if (const std::optional<Folha> folha = folha_do_modelo(modelo_etiqueta)) {
            imprimeFolha(*folha);
        } else {
            imprimeBiblioteca();
        }
    }

private:
    void btnimportarClick() {
        const Papel* papel = nullptr;
        for (std::size_t i = 0; i < papeis_.size() && !papel; ++i) {
            if (papeis_[i]->isChecked()) {
                papel = &kPapeis[i];
            }
        }
        // Refused before the list is emptied, so pressing the button without a filter loses
        // nothing.
        if (!papel) {
            mostra_mensagem(QStringLiteral("Nenhum filtro selecionado. Verifique..."));
            return;
        }
        // Importing replaces the list; what was typed before is not kept. A role with no people
        // leaves it empty.
        ui::FonteDados::esvazia(tbtemp_);
        {
            // The inner block ends the wait notice before the grid is refreshed and takes the
            // focus.
            AguardeEtiquetas aguarde(QStringLiteral("Buscando as Informações..."));
            for (const DadosPessoa& p : pessoas_do_papel(*papel)) {
                tbtemp_.append();
                poePessoa(p);
                // Each imported person starts with one label; the number can be changed in the
                // grid afterwards.
                tbtemp_.fieldByName("QUANTIDADE").setValue(1);
                tbtemp_.post();
            }
            tbtemp_.first();
        }
        ui::FonteDados::avisaMudanca(tbtemp_);
        grade_->setFocus();
    }

    // Fills the current row only. It neither posts nor touches QUANTIDADE, which is left to the
    // caller.
    void poePessoa(const DadosPessoa& p) {
        tbtemp_.fieldByName("PESSOA").setValue(p.cadastro);
        tbtemp_.fieldByName("NOME_PESSOA").setAsString(p.nome);
        tbtemp_.fieldByName("ENDERECO_PESSOA").setAsString(p.endereco);
        tbtemp_.fieldByName("BAIRRO_PESSOA").setAsString(p.bairro);
        tbtemp_.fieldByName("CIDADE_PESSOA").setAsString(p.cidade);
    }

    void limpaPessoa() {
        limpaCampos({"PESSOA", "NOME_PESSOA", "ENDERECO_PESSOA", "BAIRRO_PESSOA", "CIDADE_PESSOA"});
    }

    // An unknown code clears the person's fields, so the name and address of the previous person
    // never stay beside a code that was not found.
    void preenche(qint64 codigo) {
        if (const std::optional<DadosPessoa> p = busca_pessoa(codigo)) {
            poePessoa(*p);
        } else {
            limpaPessoa();
        }
    }

    // A text that is no number leaves the field as it was.
    void digitaPessoa(const QString& t) {
        bool ok = false;
        // The leading zero turns an empty text into 0, which finds nobody and clears the person.
        // "12" becomes "012" and is read as 12, since the conversion is decimal. "-5" becomes
        // "0-5", which is no number, so the row stays as it was.
        const qint64 codigo = (QStringLiteral("0") + t.trimmed()).toLongLong(&ok);
        if (!ok) {
            return;
        }
        preenche(codigo);
    }

    // The person lookup over every role, searching by the row's name.
    void consultaPessoa() {
        consulta_clientes = consulta_fornecedores = consulta_vendedores = consulta_funcionarios =
            consulta_transportadoras = consulta_convenios = true;
        // Giving up the lookup leaves the row untouched.
        if (!abreConsulta(QStringLiteral("frmcons_pessoa"), "NOME_PESSOA")) {
            return;
        }
        preenche(codigo_retorno);
        ui::FonteDados::avisaMudanca(tbtemp_);
        // The person is filled in already, so the cursor goes straight to the number of labels.
        vaiParaColuna(kEtiquetas);
    }

    // Takes the texts from the list, not from the database, so a name changed in the grid prints
    // as changed. When quantidades is given, its positions match those of the returned people; the
    // sheet passes null because it prints one label per row.
    std::vector<DadosPessoa> pessoasLista(std::vector<int>* quantidades) {
        std::vector<DadosPessoa> pessoas;
        percorreLista([&] {
            DadosPessoa p;
            p.cadastro = tbtemp_.fieldByName("PESSOA").asInteger();
            p.nome = tbtemp_.fieldByName("NOME_PESSOA").asString();
            p.endereco = tbtemp_.fieldByName("ENDERECO_PESSOA").asString();
            p.bairro = tbtemp_.fieldByName("BAIRRO_PESSOA").asString();
            p.cidade = tbtemp_.fieldByName("CIDADE_PESSOA").asString();
            pessoas.push_back(std::move(p));
            if (quantidades) {
                quantidades->push_back(tbtemp_.fieldByName("QUANTIDADE").asInteger());
            }
        });
        return pessoas;
    }

    // The sheet prints text only: the destination dialog offers no text mode.
    void imprimeFolha(Folha folha) {
        // Zero means the dialog was given up. The dialog comes before the sheet is built because
        // the paper code read below depends on it.
        const int destino = escolheDestino();
        if (destino == 0) {
            return;
        }
        // Has to live until emite_relatorio returns: the job carries only a bare pointer to the
        // report, which in turn points to the rows held here.
        const FolhaEtiquetas f = monta_folha(folha, pessoasLista(nullptr), papel_relatorio_codigo);
        forms::emite_relatorio(report::Job{{f.relatorio.get()}, {}}, destino, f.relatorio->title, this);
    }

    // Rows of labels through the library's routine, each ended by its closing call after the
    // pause; without the library or the routine the list is still walked.
    void imprimeBiblioteca() {
        if (colunas_etiqueta < 1) {
            recusa_colunas_etiqueta();
        }
        std::vector<int> quantidades;
        const std::vector<DadosPessoa> pessoas = pessoasLista(&quantidades);
        AguardeEtiquetas aguarde(QStringLiteral("Imprimindo as Etiquetas. Aguarde..."));
        carrega_dll_relatorios();
        // Unloads the library on every way out, exceptions included. The routine's address is
        // valid only while this object lives, so nothing may call it after this function ends.
        struct Libera {
            ~Libera() { libera_dll_relatorios(); }
        } libera;
        // Null when the routine can't be found; both callbacks test it before calling.
        auto* rotina = reinterpret_cast<imprime_etiqueta_pessoa_t*>(rotina_dll_relatorios("imprime_etiqueta_pessoa"));
        // Kept in named variables because the routine takes bare pointers and these two texts
        // serve every call, the closing ones included.
        const QByteArray cnpj = dm->qryempresa.fieldByName("CNPJ_CPF").asString().toUtf8();
        const QByteArray porta = porta_etiqueta.toUtf8();
        const int colunas = colunas_etiqueta;
        // The index handed to the first callback is a position in quantidades, and pessoasLista
        // filled both vectors together, so it also picks the right person.
        percorre_etiquetas(
            quantidades, colunas, 6, 2500,
            [&](std::size_t i, int) {
                if (rotina) {
                    // The converted texts are temporaries that last until the call returns, which
                    // is as long as their pointers may be used.
                    const DadosPessoa& p = pessoas[i];
                    rotina(cnpj.constData(), porta.constData(), p.nome.toUtf8().constData(),
                           p.endereco.toUtf8().constData(), p.bairro.toUtf8().constData(),
                           p.cidade.toUtf8().constData(), colunas, 0);
                }
            },
            [&] {
                if (rotina) {
                    // The closing call differs from a label's call by its empty texts, zero
                    // columns and a final 1 in place of 0.
                    rotina(cnpj.constData(), porta.constData(), "", "", "", "", 0, 1);
                }
            });
    }

    QGroupBox* gbfiltro_ = nullptr;
    // In the order of kPapeis, by which btnimportarClick finds the role. The buttons belong to the
    // group box, which deletes them.
    std::vector<QRadioButton*> papeis_;
    QToolButton* sbpessoa_ = nullptr;
    QPushButton* btnimportar_ = nullptr;
};

}  // namespace
}  // namespace etiqueta_pessoa

// Registers a factory, so the window is built only when the screen is asked for, a new one each
// time.
void registra_emissao_etiqueta_pessoa() {
    registerScreen(QString::fromLatin1(etiqueta_pessoa::kTela), QString::fromUtf8(etiqueta_pessoa::kTitulo),
                   [](QWidget* pai) { return std::make_unique<etiqueta_pessoa::Tfrmmov_emissao_etiqueta_pessoa>(pai); });
}

}  // namespace zx::printing
