// Shipping labels of sales invoices: a list typed, looked up or filtered in, one label per
// volume on the label model's printer through the report library, or a PDF of labels for the
// carrier; each labelled invoice is marked with the date of its labels.

#include "sales/etiquetas_nota.h"

#include "sales/botao_janela.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/opcoes_filtro.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/biblioteca_relatorios.h"
#include "common/codigo_barras.h"
#include "common/hash_registros.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/etiquetas.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace zx {

// Builds a list of sales invoices in an in-memory dataset and turns it into shipping labels, a PDF
// for the carrier or a summary report. Rows come from typing a number, from the invoice lookup or
// from the filter dialog, whose conditions become a parameterised query. Printing first settles
// the row being edited, then copies the list into checked plain records that both label outputs
// work from. Either output marks its invoices in the database, and the summaries read the dataset
// again afterwards. The screens exchange results through global variables such as codigo_retorno,
// so these are reset before a lookup opens.
QString nome_curto_transportadora(const QString& nome) {
    // simplified() joins runs of blanks first, so double spaces do not count as words: "ALFA  BETA
    // LTDA" has three words and becomes "ALFA BETA".
    const QStringList palavras = nome.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (palavras.size() >= 3) {
        return palavras[0] + QLatin1Char(' ') + palavras[1];
    }
    // One or two words come back exactly as received, with their original spacing.
    return nome;
}

// A number counts only if it holds a digit, so a blank phone mask such as "(  )    -" is left out.
// The second and third numbers bring their own two spaces ahead: "1111", a blank mask and "3333"
// give "1111  3333".
QString linha_telefones_etiqueta(const QString& fone1, const QString& fone2, const QString& celular) {
    const auto temDigito = [](const QString& t) {
        return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    };
    QString linha;
    if (temDigito(fone1)) {
        linha = fone1;
    }
    if (temDigito(fone2)) {
        linha += QStringLiteral("  ") + fone2;
    }
    if (temDigito(celular)) {
        linha += QStringLiteral("  ") + celular;
    }
    return linha;
}

namespace etiquetas_nota {
namespace {

// Both the object name of the window and the name under which it is registered, so the two cannot
// drift apart.
const char* const kTela = "frmmov_emissao_etiqueta_nota";
const char* const kTitulo = "Emissão das Etiquetas das Notas";
const char* const kTituloResumo = "Relatório das Notas Fiscais de Venda com Etiquetas Emitidas";

// The conditions the filter dialog chose, each value a parameter of the filter query.
struct FiltroEtiquetas {
    // An empty optional means that the condition is not part of the query. filtra sets the two
    // dates together or not at all, and btnfiltroClick relies on this when it binds both after
    // testing the first.
    std::optional<QDate> emissao_inicial, emissao_final;
    // The final number is set only along with an initial one; the initial one alone stands for a
    // single invoice.
    std::optional<qint64> lote, numero_inicial, numero_final, fornecedor, transportadora;
    // This one is always a condition: true lists invoices that already carry a label date, false
    // those that have none.
    bool emitidas = false;
};

// "Opção de Filtro da Emissão de Etiquetas...".
class Tfrmmov_emissao_etiqueta_opcao_filtro : public ui::Janela {
public:
    // The dialog runs no invoice query itself. It checks the typed conditions, keeps them in
    // filtro_ and closes as accepted, and the caller then reads them through filtro().
    explicit Tfrmmov_emissao_etiqueta_opcao_filtro(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmmov_emissao_etiqueta_opcao_filtro"));
        setWindowTitle(QStringLiteral("Opção de Filtro da Emissão de Etiquetas..."));
        auto* layout = new QVBoxLayout(this);
        auto* grupo = new QGroupBox(QStringLiteral(" Opções de Filtro "), this);
        opcoes_ = new OpcoesFiltro(this, new QGridLayout(grupo));
        layout->addWidget(grupo);
        data_ = opcoes_->caixa("cbdata_emissao", QStringLiteral("Data da Emissão"));
        data_inicial_ = opcoes_->edit("edtdata_inicial", data_, false);
        data_final_ = opcoes_->edit("edtdata_final", data_, false);
        lote_ = opcoes_->caixa("cblote", QStringLiteral("Número do Lote"));
        edtlote_ = opcoes_->edit("edtlote", lote_, true);
        emitidas_ = opcoes_->caixa("cbetiquetas_emitidas", QStringLiteral("Etiquetas já Emitidas"));
        numero_ = opcoes_->caixa("cbnumero", QStringLiteral("Número"));
        numero_inicial_ = opcoes_->edit("edtnumero_inicial", numero_, true);
        numero_final_ = opcoes_->edit("edtnumero_final", numero_, true);
        fornecedor_ = opcoes_->caixa("cbfornecedor", QStringLiteral("Fornecedor"));
        edtfornecedor_ = opcoes_->edit("edtfornecedor", fornecedor_, true);
        // Without a focus policy the button does not take the focus from the code field, so a
        // click on it does not first set off that field's editingFinished lookup.
        opcoes_->consulta("sbfornecedor", fornecedor_, [this] { consultaPessoa(true); })->setFocusPolicy(Qt::NoFocus);
        nome_fornecedor_ = opcoes_->edit("edtnome_fornecedor", fornecedor_, false);
        transportadora_ = opcoes_->caixa("cbtransportadora", QStringLiteral("Transportadora"));
        edttransportadora_ = opcoes_->edit("edttransportadora", transportadora_, true);
        opcoes_->consulta("sbtransportadora", transportadora_, [this] { consultaPessoa(false); })
            ->setFocusPolicy(Qt::NoFocus);
        nome_transportadora_ = opcoes_->edit("edtnome_transportadora", transportadora_, false);
        // The names are display only: lePessoa fills them from the code, and the query uses the
        // code.
        for (QLineEdit* e : {nome_fornecedor_, nome_transportadora_}) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        // Unchecking a box whose condition follows its box empties its fields.
        for (QCheckBox* c : {data_, lote_, numero_}) {
            // filtra reads the batch and number fields without asking their boxes, so an emptied
            // field is what drops the condition. The box is captured by value because the loop
            // variable is gone when the signal arrives.
            connect(c, &QCheckBox::toggled, this, [this, c](bool on) {
                if (!on) {
                    for (QWidget* w : opcoes_->campos(c)) {
                        // Widgets of the box that are not line edits are passed over.
                        if (auto* e = qobject_cast<QLineEdit*>(w)) {
                            e->clear();
                        }
                    }
                }
            });
        }
        // editingFinished comes on Enter and when the focus leaves the field, so a typed code is
        // checked without pressing any button.
        connect(edtfornecedor_, &QLineEdit::editingFinished, this, [this] { executa([this] { lePessoa(true); }); });
        connect(edttransportadora_, &QLineEdit::editingFinished, this, [this] { executa([this] { lePessoa(false); }); });
        auto* botoes = new QHBoxLayout;
        botoes->addWidget(botao_janela(this, "btnfiltrar", QStringLiteral("Filtrar (F12)"), [this] { filtra(); }));
        botoes->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { limpa(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
        defineTecla(Qt::Key_F12, [this] { filtra(); });
        // F4 serves the code field that has the focus and does nothing elsewhere in the dialog.
        defineTecla(Qt::Key_F4, [this] {
            if (focusWidget() == edtfornecedor_) {
                consultaPessoa(true);
            } else if (focusWidget() == edttransportadora_) {
                consultaPessoa(false);
            }
        });
        verificaAoMostrar({}, [this] { limpa(); });
    }

    // The reference points into the dialog, so it may be used only while the dialog exists. Its
    // content is meaningful after exec() returned Accepted.
    const FiltroEtiquetas& filtro() const { return filtro_; }

private:
    // Resets the kept conditions together with the controls, so that a cleared dialog cannot hand
    // out values from an earlier filtering.
    void limpa() {
        filtro_ = {};
        filtro_relatorio.clear();
        opcoes_->limpa();
        data_->setFocus();
    }

    // Text that is empty, not a whole number or too large for 64 bits gives no value, which later
    // means no condition and not an error: " 120 " gives 120, "12a" gives nothing.
    static std::optional<qint64> numero(const QLineEdit* e) {
        bool ok = false;
        const qint64 n = e->text().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }

    // Does not return: Abort leaves filtra before filtro_ is assigned and before accept(), so the
    // dialog is not accepted with a faulty date.
    void falta(QLineEdit* campo, const QString& mensagem) {
        mostra_mensagem(mensagem);
        campo->setFocus();
        throw Abort();
    }

    void filtra() {
        // The conditions are gathered in a local copy, so a refused date leaves filtro_ as it was.
        FiltroEtiquetas f;
        if (data_->isChecked()) {
            // With the date box checked both dates are required; the initial one is tested first
            // and gets the message and the focus if both are bad.
            f.emissao_inicial = ui::leData(data_inicial_->text().trimmed());
            if (!f.emissao_inicial) {
                falta(data_inicial_, QStringLiteral("Data Inicial não Informado ou Inválido. Verifique..."));
            }
            f.emissao_final = ui::leData(data_final_->text().trimmed());
            if (!f.emissao_final) {
                falta(data_final_, QStringLiteral("Data Final não Informado ou Inválido. Verifique..."));
            }
        }
        f.lote = numero(edtlote_);
        f.numero_inicial = numero(numero_inicial_);
        // The final number counts only beside an initial one: 100 and 120 search the range, 100
        // alone searches invoice 100, and 120 alone as the final number adds no condition.
        if (f.numero_inicial) {
            f.numero_final = numero(numero_final_);
        }
        f.fornecedor = numero(edtfornecedor_);
        f.transportadora = numero(edttransportadora_);
        f.emitidas = emitidas_->isChecked();
        filtro_ = f;
        accept();
    }

    // The person of the typed code: its name, or code and name emptied.
    void lePessoa(bool fornecedor) {
        // The flag picks the pair of fields, so supplier and carrier share one lookup.
        QLineEdit* codigo = fornecedor ? edtfornecedor_ : edttransportadora_;
        QLineEdit* nome = fornecedor ? nome_fornecedor_ : nome_transportadora_;
        db::Statement st(dm->Firebird, fornecedor ? R"sql(SELECT CADASTRO, NOME, TIPO_FORNECEDOR
FROM CAD_PESSOA
WHERE CADASTRO = :CADASTRO)sql"
                                                  : R"sql(SELECT CADASTRO, NOME, TIPO_TRANSPORTADORA
FROM CAD_PESSOA
WHERE CADASTRO = :CADASTRO)sql");
        // The leading zero turns an empty field into code 0 instead of a failed conversion, and
        // leaves real codes alone: "57" becomes "057", which is 57. Text that is no number also
        // ends as 0.
        st.param("CADASTRO") = (QStringLiteral("0") + codigo->text().trimmed()).toLongLong();
        st.execute();
        if (st.next()) {
            nome->setText(st.field(1).asString());
        } else {
            codigo->clear();
            nome->clear();
        }
    }

    void consultaPessoa(bool fornecedor) {
        // The person lookup takes its instructions from global flags. All six are set here,
        // because values left by another screen would otherwise still be in force.
        consulta_fornecedores = fornecedor;
        consulta_transportadoras = !fornecedor;
        consulta_clientes = consulta_vendedores = consulta_funcionarios = consulta_convenios = false;
        origem_dados = QStringLiteral("Servidor");
        texto_retorno.clear();
        // Zero stands for "nothing chosen" and must be set before the lookup opens, or a code left
        // by an earlier lookup would be taken as the answer.
        codigo_retorno = 0;
        // The current title is kept and put back afterwards, since it is a global that other
        // windows overwrite.
        const QString titulo = titulo_tela_atual;
        abreTela(QStringLiteral("frmcons_pessoa"), this);
        titulo_tela_atual = titulo;
        if (codigo_retorno != 0) {
            (fornecedor ? edtfornecedor_ : edttransportadora_)->setText(QString::number(codigo_retorno));
            // setText does not emit editingFinished, so the name has to be fetched explicitly.
            lePessoa(fornecedor);
        }
    }

    OpcoesFiltro* opcoes_;
    QCheckBox *data_, *lote_, *emitidas_, *numero_, *fornecedor_, *transportadora_;
    QLineEdit *data_inicial_, *data_final_, *edtlote_, *numero_inicial_, *numero_final_;
    QLineEdit *edtfornecedor_, *nome_fornecedor_, *edttransportadora_, *nome_transportadora_;
    // Written by limpa and by a filtra that passed its checks.
    FiltroEtiquetas filtro_;
};

using Tipo = db::ColumnInfo::Type;

// The size matters for the text columns; numbers and dates leave it at 0.
void campo(db::ClientDataSet& ds, const char* nome, Tipo tipo, int tamanho = 0) {
    db::FieldDef f;
    f.name = nome;
    f.type = tipo;
    f.size = tamanho;
    ds.addFieldDef(f);
}

// Null becomes an empty string, so that names and address parts can be joined without testing each
// one.
QString texto(const db::Value& v) {
    return v.isNull() ? QString() : v.asString();
}

// Columns of the grid.
enum Coluna { kSerie = 0, kNota = 1, kNome = 2, kTotal = 3, kVolumes = 4 };

// The list window. tbtemp_ holds the rows and the grid edits them in place; the buttons read the
// dataset and not the grid, so a row still being edited must be settled by postaPendente first.
class Tfrmmov_emissao_etiqueta_nota : public ui::Janela {
public:
    explicit Tfrmmov_emissao_etiqueta_nota(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QString::fromLatin1(kTela));
        setWindowTitle(QString::fromUtf8(kTitulo));
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        auto* layout = new QVBoxLayout(this);
        // The columns must exist before the grid model is built on the dataset.
        defineLista();
        dbnota_ = new QTableView(this);
        dbnota_->setObjectName(QStringLiteral("dbnota"));
        dbnota_->setMinimumSize(700, 320);
        modelo_ = new ui::ModeloGrade(tbtemp_, dbnota_);
        // The order of these columns must match the enum Coluna, whose values are used as column
        // indexes for the width, the column jumps and the key handling.
        modelo_->defineColunas({{"SERIE_NOTA", QStringLiteral("Série")},
                                {"NUMERO_NOTA", QStringLiteral("Nota")},
                                {"NOME_CLIENTE", QStringLiteral("Nome do Cliente"), {}, true},
                                {"VALOR_TOTAL", QStringLiteral("Total"), QStringLiteral(",0.00"), true},
                                {"QUANTIDADE_VOLUMES", QStringLiteral("Qtd. Volumes")}});
        ui::ligaGrade(dbnota_, modelo_);
        dbnota_->setColumnWidth(kNome, 330);
        teclas_ = new ui::GradeItens(dbnota_, modelo_);
        // Name and total are stepped over on the way through the row: both lead to the volumes
        // column, and the other columns stay as they are.
        teclas_->saltoColuna = [](int c) { return c == kNome || c == kTotal ? kVolumes : c; };
        // A row counts as untouched while it has neither number nor series. preencheLinha clears
        // both when no invoice is found, so such a row counts as untouched again.
        teclas_->linhaIntocada = [this] {
            return tbtemp_.fieldByName("NUMERO_NOTA").asString().trimmed().isEmpty() &&
                   tbtemp_.fieldByName("SERIE_NOTA").isNull();
        };
        teclas_->confirmaExclusao = [this] {
            return mostra_confirmacao(QStringLiteral("Deseja Realmente Excluir a Nota ") +
                                      tbtemp_.fieldByName("NUMERO_NOTA").asString() +
                                      QStringLiteral(" da Emissão das Etiquetas?"));
        };
        teclas_->tecla = [this](int tecla, Qt::KeyboardModifiers mods) { return teclaGrade(tecla, mods); };
        layout->addWidget(dbnota_);
        auto* botoes = new QHBoxLayout;
        btnfiltro_ = botao_janela(this, "btnfiltro", QStringLiteral("Filtro (F12)"), [this] { btnfiltroClick(); });
        btnimprimir_ = botao_janela(this, "btnimprimir", QStringLiteral("Imprimir"), [this] { btnimprimirClick(); });
        botoes->addWidget(btnfiltro_);
        botoes->addStretch();
        botoes->addWidget(btnimprimir_);
        botoes->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
        defineTecla(Qt::Key_F12, [this] { btnfiltroClick(); });
        // restaura_tela follows because another screen was opened over this one.
        defineTecla(Qt::Key_F2, [this] {
            abreTela(QStringLiteral("frmcons_produto_individual"), this);
            restaura_tela(dm->Firebird, *this);
        });
        // Comes last because btnlimparClick empties tbtemp_ and focuses dbnota_, so both must be
        // ready by then.
        exige_privilegio_tela(dm->Firebird, *this, [this] { btnlimparClick(); });
    }

    // The members, tbtemp_ among them, are destroyed after this body but before the base class
    // deletes the child widgets. Hiding here lets the grid react while its dataset still exists.
    ~Tfrmmov_emissao_etiqueta_nota() override { hide(); }

protected:
    // The exit button and the Esc key both end here. A row still in edit is dropped, so it is not
    // left half entered while the window closes.
    void reject() override {
        tbtemp_.cancel();
        ui::Janela::reject();
    }

private:
    void defineLista() {
        campo(tbtemp_, "SERIE_NOTA", Tipo::Integer);
        // Kept as text because it is typed freely; each use converts it and treats text that is no
        // number as no invoice.
        campo(tbtemp_, "NUMERO_NOTA", Tipo::String, 25);
        campo(tbtemp_, "EMISSAO_NOTA", Tipo::Date);
        campo(tbtemp_, "CLIENTE_NOTA", Tipo::Integer);
        campo(tbtemp_, "NOME_CLIENTE", Tipo::String, 80);
        campo(tbtemp_, "VALOR_TOTAL", Tipo::Float);
        campo(tbtemp_, "TOTAL_PRODUTO", Tipo::Float);
        // The number of labels, editable by the user and therefore text; notasLista checks it
        // before use. It is separate from VOLUME.
        campo(tbtemp_, "QUANTIDADE_VOLUMES", Tipo::String, 50);
        campo(tbtemp_, "TRANSPORTADORA", Tipo::Integer);
        campo(tbtemp_, "NOME_TRANSPORTADORA", Tipo::String, 50);
        campo(tbtemp_, "PESO_BRUTO", Tipo::Float);
        campo(tbtemp_, "QUANTIDADE_PRODUTO", Tipo::Integer);
        // The volume stored on the invoice, which the summary adds up; changing the label count in
        // the grid does not touch it.
        campo(tbtemp_, "VOLUME", Tipo::Integer);
        tbtemp_.createDataSet();
        // Typing a number looks the invoice up at once with the series already in the row, so the
        // series has to be entered before the number.
        tbtemp_.fieldByName("NUMERO_NOTA").onSetText = [this](db::Field& f, const QString& t) {
            f.setAsString(t.trimmed());
            preencheLinha(tbtemp_.fieldByName("SERIE_NOTA").asInteger(), t);
        };
        tbtemp_.fieldByName("NOME_CLIENTE").onSetText = [](db::Field& f, const QString& t) {
            f.setAsString(t.toUpper());
        };
    }

    bool teclaGrade(int tecla, Qt::KeyboardModifiers mods) {
        // Without a current cell the column is -1, which matches none of the columns tested below.
        const QModelIndex i = dbnota_->currentIndex();
        const int coluna = i.isValid() ? i.column() : -1;
        if (tecla == Qt::Key_F4 && (coluna == kSerie || coluna == kNota)) {
            consultaNota();
            return true;
        }
        // Name and total are skipped columns, so a plain Left from the volumes goes straight to
        // the series. With a modifier the key is not handled here.
        if (tecla == Qt::Key_Left && mods == Qt::NoModifier && coluna == kVolumes) {
            teclas_->vaiParaColuna(kSerie);
            return true;
        }
        // Enter on the number of an empty last row: on to "Imprimir".
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && coluna == kNota &&
            i.row() == modelo_->rowCount() - 1 &&
            tbtemp_.fieldByName("NUMERO_NOTA").asString().trimmed().isEmpty()) {
            // The blank row is dropped before the focus leaves the grid, so that it does not
            // remain at the end of the list.
            tbtemp_.cancel();
            btnimprimir_->setFocus();
            return true;
        }
        return false;
    }

    // The invoice of the series and typed number fills the row; none empties its six fields.
    void preencheLinha(int serie, const QString& numeroTexto) {
        // ok decides below together with the query result: text that is no number ends in the
        // clearing branch whatever the query returns.
        bool ok = false;
        const qint64 numero = numeroTexto.trimmed().toLongLong(&ok);
        db::Statement st(dm->Firebird, R"sql(SELECT C.NOME, N.TOTAL_NOTA, N.VOLUME, N.NOME_TRANSPORTADORA
FROM MOV_NOTA_FISCAL_VENDA N
LEFT OUTER JOIN CAD_PESSOA C ON (C.CADASTRO = N.CLIENTE)
WHERE N.EMPRESA = :EMPRESA
AND N.SERIE = :SERIE
AND N.NUMERO = :NUMERO)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("SERIE") = serie;
        st.param("NUMERO") = ok ? numero : qint64{0};
        st.execute();
        // Fields can be written only in a row being edited or inserted. A row already in one of
        // those states is left in it, so a new row stays a new row.
        if (tbtemp_.state() == db::ClientDataSet::State::Browse) {
            tbtemp_.edit();
        }
        if (ok && st.next()) {
            tbtemp_.fieldByName("SERIE_NOTA").setValue(serie);
            // The number is written back in its plain form, so "00123" becomes "123" in the row.
            tbtemp_.fieldByName("NUMERO_NOTA").setAsString(QString::number(numero));
            tbtemp_.fieldByName("NOME_CLIENTE").setValue(st.field(0));
            // An invoice without a total shows 0 and not an empty cell.
            tbtemp_.fieldByName("VALOR_TOTAL").setValue(st.field(1).isNull() ? db::Value(0.0) : st.field(1));
            // Not shown in the grid, but needed later: the printed label takes the carrier's name
            // from the row.
            tbtemp_.fieldByName("NOME_TRANSPORTADORA").setValue(st.field(3));
            // At least one label is proposed: a stored volume of 0 gives "1", a volume of 5 gives
            // "5".
            tbtemp_.fieldByName("QUANTIDADE_VOLUMES").setAsString(QString::number(std::max(1, st.field(2).asInteger())));
            return;
        }
        // Clearing the series as well makes linhaIntocada true for the row, and clearing the name
        // and total keeps the data of the invoice found before from staying beside a wrong number.
        for (const char* c : {"SERIE_NOTA", "NUMERO_NOTA", "NOME_CLIENTE", "VALOR_TOTAL", "NOME_TRANSPORTADORA",
                              "QUANTIDADE_VOLUMES"}) {
            tbtemp_.fieldByName(c).clear();
        }
    }

    void consultaNota() {
        // The lookup answers through codigo_retorno and serie_documento, so both are emptied
        // first; a code still 0 afterwards means that nothing was chosen.
        codigo_retorno = 0;
        serie_documento.clear();
        filtro_relatorio.clear();
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_nota_fiscal_venda"), this);
        titulo_tela_atual = windowTitle();
        if (codigo_retorno == 0) {
            return;
        }
        // An empty list needs a new row, otherwise the current row takes the chosen invoice. A row
        // already being typed is used as it is.
        if (tbtemp_.state() == db::ClientDataSet::State::Browse) {
            if (tbtemp_.isEmpty()) {
                tbtemp_.append();
            } else {
                tbtemp_.edit();
            }
        }
        // An empty or non-numeric series becomes 0 here.
        preencheLinha(serie_documento.trimmed().toInt(), QString::number(codigo_retorno));
        // The fields were written by code and not through the grid, so the grid has to be told.
        ui::FonteDados::avisaMudanca(tbtemp_);
    }

    // Also runs when printing is asked for with an empty list.
    void btnlimparClick() {
        ui::FonteDados::esvazia(tbtemp_);
        filtro_relatorio.clear();
        dbnota_->setFocus();
    }

    void btnfiltroClick() {
        // Settles the typed row before the dialog opens, since the import below appends rows of
        // its own.
        postaPendente();
        Tfrmmov_emissao_etiqueta_opcao_filtro dialogo(this);
        const bool filtrou = dialogo.exec() == QDialog::Accepted;
        // Put back whether or not the user filtered, because the title is global and the dialog
        // may have led to other screens.
        titulo_tela_atual = windowTitle();
        if (!filtrou) {
            return;
        }
        const FiltroEtiquetas& f = dialogo.filtro();
        // The product quantity comes from a subquery, so each invoice stays a single row however
        // many product lines it has.
        std::string sql = R"sql(SELECT N.SERIE, N.NUMERO, N.EMISSAO, N.CLIENTE, N.NOME_CLIENTE,
N.TOTAL_NOTA, N.TOTAL_PRODUTO, N.VOLUME, N.TRANSPORTADORA,
N.NOME_TRANSPORTADORA, N.PESO_BRUTO,
(SELECT SUM(INP.QUANTIDADE)
FROM MOV_IT_NOTA_VENDA_PRODUTO INP
WHERE INP.EMPRESA = N.EMPRESA
AND INP.SERIE = N.SERIE
AND INP.NUMERO = N.NUMERO) QUANTIDADE
FROM MOV_NOTA_FISCAL_VENDA N
WHERE N.EMPRESA = :EMPRESA)sql";
        // Conditions are added as text with named parameters, and the values are bound further
        // down. Each test here has its counterpart there: a new condition needs both.
        if (f.emissao_inicial) {
            sql += "\nAND N.EMISSAO BETWEEN :EMISSAO_INICIAL AND :EMISSAO_FINAL";
        }
        if (f.lote) {
            sql += "\nAND N.NUMERO_LOTE_NFE = :LOTE";
        }
        if (f.numero_inicial) {
            sql += f.numero_final ? "\nAND N.NUMERO BETWEEN :NUMERO_INICIAL AND :NUMERO_FINAL"
                                  : "\nAND N.NUMERO = :NUMERO_INICIAL";
        }
        // The supplier's own invoices: the person is the invoice's addressee.
        if (f.fornecedor) {
            sql += "\nAND N.CLIENTE = :FORNECEDOR";
        }
        if (f.transportadora) {
            sql += "\nAND N.TRANSPORTADORA = :TRANSPORTADORA";
        }
        // Exactly one of the two is added, so labelled and unlabelled invoices never come together
        // in one import.
        sql += f.emitidas ? "\nAND N.DATA_EMISSAO_ETIQUETA IS NOT NULL" : "\nAND N.DATA_EMISSAO_ETIQUETA IS NULL";
        sql += "\nORDER BY N.SERIE, N.NUMERO";
        db::Statement st(dm->Firebird, sql);
        st.param("EMPRESA") = empresa_atual;
        // A parameter exists in the statement only if its condition was added, so the binding
        // repeats the tests made while building the text.
        if (f.emissao_inicial) {
            st.param("EMISSAO_INICIAL") = *f.emissao_inicial;
            st.param("EMISSAO_FINAL") = *f.emissao_final;
        }
        // An absent condition is skipped. The cast names the exact integer type for db::Value, as
        // qint64 and std::int64_t can be different types on some platforms.
        const auto inteiro = [&st](const char* nome, const std::optional<qint64>& v) {
            if (v) {
                st.param(nome) = db::Value(static_cast<std::int64_t>(*v));
            }
        };
        inteiro("LOTE", f.lote);
        inteiro("NUMERO_INICIAL", f.numero_inicial);
        inteiro("NUMERO_FINAL", f.numero_final);
        inteiro("FORNECEDOR", f.fornecedor);
        inteiro("TRANSPORTADORA", f.transportadora);
        st.execute();
        // This next() already fetches the first row, which is why the loop below tests at its end;
        // a while loop on next() would lose the first invoice.
        if (!st.next() || st.fieldByName("NUMERO").asInt64() <= 0) {
            mostra_mensagem(QStringLiteral("Não existem notas fiscais a serem importadas."));
            return;
        }
        {
            // Held for the whole import so that the grid does not follow each appended row; the
            // block ends before avisaMudanca brings the grid up to date once.
            ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
            do {
                const int volume = st.fieldByName("VOLUME").asInteger();
                // Rows are added to the list and never replace it, so several filters can be run
                // one after the other; btnlimpar is what empties it.
                tbtemp_.append();
                tbtemp_.fieldByName("SERIE_NOTA").setValue(st.fieldByName("SERIE"));
                tbtemp_.fieldByName("NUMERO_NOTA").setAsString(texto(st.fieldByName("NUMERO")));
                tbtemp_.fieldByName("EMISSAO_NOTA").setValue(st.fieldByName("EMISSAO"));
                tbtemp_.fieldByName("CLIENTE_NOTA").setValue(st.fieldByName("CLIENTE"));
                tbtemp_.fieldByName("NOME_CLIENTE").setValue(st.fieldByName("NOME_CLIENTE"));
                tbtemp_.fieldByName("VALOR_TOTAL").setValue(st.fieldByName("TOTAL_NOTA"));
                tbtemp_.fieldByName("TOTAL_PRODUTO").setValue(st.fieldByName("TOTAL_PRODUTO"));
                tbtemp_.fieldByName("TRANSPORTADORA").setValue(st.fieldByName("TRANSPORTADORA"));
                tbtemp_.fieldByName("NOME_TRANSPORTADORA").setValue(st.fieldByName("NOME_TRANSPORTADORA"));
                tbtemp_.fieldByName("PESO_BRUTO").setValue(st.fieldByName("PESO_BRUTO"));
                tbtemp_.fieldByName("VOLUME").setValue(volume);
                // The proposed count is at least 1 while VOLUME keeps the stored figure: a stored
                // 0 gives the label count "1" and stays 0 in the summary.
                tbtemp_.fieldByName("QUANTIDADE_VOLUMES").setAsString(QString::number(std::max(1, volume)));
                // The sum can have decimals and is cut to a whole number, not rounded: 12.75
                // becomes 12.
                tbtemp_.fieldByName("QUANTIDADE_PRODUTO")
                    .setValue(static_cast<int>(st.fieldByName("QUANTIDADE").asDouble()));
                tbtemp_.post();
            } while (st.next());
            // Takes the imported rows into the base data, so they are no longer pending changes.
            tbtemp_.mergeChangeLog();
            tbtemp_.first();
        }
        ui::FonteDados::avisaMudanca(tbtemp_);
        dbnota_->setFocus();
    }

    // A plain copy of one listed row, so that printing does not depend on the dataset's cursor.
    // notasLista accepts only positive numbers and counts of at least 1.
    struct NotaLista {
        int serie = 0;
        qint64 numero = 0;
        int volumes = 0;
        QString transportadora;
    };

    // The invoices of the list, each with its labels; a count that is no whole number of at
    // least 1 is refused before anything prints, since it would never end or would print nothing.
    std::vector<NotaLista> notasLista() {
        std::vector<NotaLista> notas;
        // The walk moves the dataset's cursor from row to row; the guard keeps the grid from
        // following it.
        ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
        for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
            bool ok = false;
            const qint64 numero = tbtemp_.fieldByName("NUMERO_NOTA").asString().trimmed().toLongLong(&ok);
            // Rows without a positive number are passed over silently, because they name no
            // invoice.
            if (!ok || numero <= 0) {
                continue;
            }
            const QString volumes = tbtemp_.fieldByName("QUANTIDADE_VOLUMES").asString().trimmed();
            // Only whole numbers convert: "3" gives 3, while an empty count, "2,5" and "0" all
            // reach the refusal below.
            const int n = volumes.toInt(&ok);
            if (!ok || n < 1) {
                tbtemp_.first();
                dbnota_->setFocus();
                mostra_mensagem(QStringLiteral("Quantidade de Volumes da Nota ") + QString::number(numero) +
                                    QStringLiteral(" não Informado ou Inválido. Verifique..."),
                                true);
            }
            notas.push_back({tbtemp_.fieldByName("SERIE_NOTA").asInteger(), numero, n,
                             tbtemp_.fieldByName("NOME_TRANSPORTADORA").asString()});
        }
        // The cursor ends on the first row and not past the last one, so that the list has a
        // current row again.
        tbtemp_.first();
        return notas;
    }

    // The mark and the invoice's digest made again with it, in one transaction (a digest
    // already broken stays so): the marked invoice does not read as a tampered row.
    void marcaEtiqueta(int serie, qint64 numero) {
        // Uses the connection's default transaction. If one is already active the update joins it,
        // and commit or rollback is left to whoever started it.
        db::Transaction& tx = dm->Firebird.defaultTransaction();
        const bool propria = !tx.active();
        if (propria) {
            tx.start();
        }
        try {
            // registros_hash is the global list that the two digest calls work on. It holds just
            // this invoice, and it is emptied on success and on failure so that nothing lingers
            // for the next user of the list.
            registros_hash = {registro_hash_nota_venda(serie, numero)};
            // Must come before the update: afterwards the row has changed, and its stored digest
            // could no longer be compared with the content it was made for.
            verifica_hash_registros(dm->Firebird);
            db::Statement st(dm->Firebird, R"sql(UPDATE MOV_NOTA_FISCAL_VENDA
SET DATA_EMISSAO_ETIQUETA = :DATA_EMISSAO_ETIQUETA
WHERE EMPRESA = :EMPRESA
AND NUMERO = :NUMERO
AND SERIE = :SERIE)sql",
                             &tx);
            st.param("DATA_EMISSAO_ETIQUETA") = relogio().date();
            st.param("EMPRESA") = empresa_atual;
            st.param("NUMERO") = db::Value(static_cast<std::int64_t>(numero));
            st.param("SERIE") = serie;
            st.execute();
            // The update is finished and its statement closed before the digest is made again from
            // the changed row.
            st.close();
            grava_hash_registros(dm->Firebird);
            registros_hash.clear();
            if (propria) {
                tx.commit();
            }
        } catch (...) {
            registros_hash.clear();
            // Only a transaction started here is rolled back, and only if it is still open.
            if (propria && tx.active()) {
                tx.rollback();
            }
            // Passed on so that the caller stops and does not carry on as if the invoice were
            // marked.
            throw;
        }
    }

    // A row typed and not yet left is kept; a new row never typed into goes.
    void postaPendente() {
        // In the Browse state nothing is pending, so the dataset and the grid are left alone.
        if (tbtemp_.state() == db::ClientDataSet::State::Browse) {
            return;
        }
        if (tbtemp_.fieldByName("NUMERO_NOTA").asString().trimmed().isEmpty()) {
            tbtemp_.cancel();
        } else {
            tbtemp_.post();
        }
        // Needed after cancel as well as after post, since either can change the rows shown.
        ui::FonteDados::avisaMudanca(tbtemp_);
    }

    void btnimprimirClick() {
        postaPendente();
        // Tested after postaPendente, because a list consisting of one blank new row becomes empty
        // only there.
        if (tbtemp_.isEmpty()) {
            mostra_mensagem(QStringLiteral("Não Existem Produtos Selecionados. Verifique..."));
            btnlimparClick();
            return;
        }
        // Read before the first question, so the counts are checked before the user decides
        // anything and both outputs get the same records.
        const std::vector<NotaLista> notas = notasLista();
        // The carrier's file is offered only when printing was declined, so one click yields one
        // output at most. Both summaries are offered in either case.
        if (mostra_confirmacao(QStringLiteral("Deseja realmente imprimir as etiquetas das notas?"))) {
            imprimeEtiquetas(notas);
        } else if (mostra_confirmacao(QStringLiteral("Desejas enviar email das etiquetas para transportadora?"))) {
            geraArquivoEtiquetas(notas);
        }
        if (mostra_confirmacao(QStringLiteral("Deseja Imprimir o Resumo das Notas que foram Emitidas as Etiquetas?"))) {
            imprimeResumo(false);
        }
        if (mostra_confirmacao(QStringLiteral(
                "Deseja Imprimir o Resumo das Notas que foram Emitidas as Etiquetas Separado por Transportadora?"))) {
            imprimeResumo(true);
        }
    }

    // One label per volume through the report library on the chosen model's port. An invoice
    // is marked only once a label of it went to the library.
    void imprimeEtiquetas(const std::vector<NotaLista>& notas) {
        // If no label model is selected, nothing is printed and no invoice is marked.
        if (!seleciona_modelo_etiqueta(this)) {
            return;
        }
        titulo_tela_atual = windowTitle();
        inicia_barra_progresso(0, QStringLiteral("Imprimindo etiquetas. Aguarde..."));
        // A local object whose destructor unloads the library and ends the progress bar on each
        // way out, exceptions included. It is declared before the library is loaded, so a failed
        // load also ends the bar.
        struct Fim {
            ~Fim() {
                libera_dll_relatorios();
                finaliza_barra_progresso();
            }
        } fim;
        carrega_dll_relatorios();
        // The pointer is valid only while the library is loaded, that is until fim is destroyed.
        // It can be null, which the loop tests.
        auto* rotina = reinterpret_cast<imprime_etiqueta_nota_t*>(rotina_dll_relatorios("imprime_etiqueta_nota"));
        // The library takes raw char pointers, so each text is kept in a named byte array that
        // outlives the call; constData() of a temporary would dangle.
        const QByteArray porta = porta_etiqueta.toUtf8();
        const QByteArray cnpj = dm->qryempresa.fieldByName("CNPJ_CPF").asString().toUtf8();
        // One statement serves all invoices with new parameter values each time. The left joins
        // keep an invoice whose person or city is missing; the joined columns are then null.
        db::Statement st(dm->Firebird, R"sql(SELECT N.SERIE, N.NUMERO, C.CNPJ_CPF, C.NOME, C.ENDERECO,
C.NUMERO_ENDERECO, C.COMPLEMENTO, C.BAIRRO,
C.CEP, CI.NOME CIDADE, CI.ESTADO, C.FONE_01,
C.FONE_02, C.CELULAR, N.TOTAL_NOTA,
N.VOLUME, N.NOME_TRANSPORTADORA,
N.FINALIDADE_EMISSAO_NFE
FROM MOV_NOTA_FISCAL_VENDA N
LEFT OUTER JOIN CAD_PESSOA C ON (C.CADASTRO = N.CLIENTE)
LEFT OUTER JOIN CAD_CIDADE CI ON (CI.CADASTRO = C.CIDADE)
WHERE N.EMPRESA = :EMPRESA
AND N.SERIE = :SERIE
AND N.NUMERO = :NUMERO
ORDER BY N.SERIE, N.NUMERO)sql");
        for (const NotaLista& nota : notas) {
            st.param("EMPRESA") = empresa_atual;
            st.param("SERIE") = nota.serie;
            st.param("NUMERO") = db::Value(static_cast<std::int64_t>(nota.numero));
            st.execute();
            // An invoice not found in the database is passed over without a label or a mark.
            if (!st.next()) {
                st.close();
                continue;
            }
            const auto c = [&st](const char* nome) { return texto(st.fieldByName(nome)); };
            const bool devolucao = c("FINALIDADE_EMISSAO_NFE") == QStringLiteral("Devolução");
            const QByteArray nf = (QStringLiteral("NF ") + QString::number(nota.numero)).toUtf8();
            const QByteArray nome = c("NOME").toUtf8();
            // The parts stand in the order street, number, complement, district, postcode, city
            // and state. The separators are fixed, so an empty part leaves its separator in place.
            const QByteArray endereco = (c("ENDERECO") + QStringLiteral(", ") + c("NUMERO_ENDERECO") +
                                         QLatin1Char(' ') + c("COMPLEMENTO") + QStringLiteral(" - ") + c("BAIRRO") +
                                         QStringLiteral(" - ") + c("CEP") + QStringLiteral(" - ") + c("CIDADE") +
                                         QStringLiteral(", ") + c("ESTADO"))
                                            .toUtf8();
            const QByteArray fone = linha_telefones_etiqueta(c("FONE_01"), c("FONE_02"), c("CELULAR")).toUtf8();
            // The carrier's name comes from the listed row and not from this query.
            const QByteArray transportadora = nome_curto_transportadora(nota.transportadora).toUtf8();
            // Everything needed has been copied into byte arrays, so the result can be closed
            // before the loop asks questions and updates the invoice.
            st.close();
            // A count of 3 gives "VOL 1/3", "VOL 2/3" and "VOL 3/3".
            for (int k = 1; k <= nota.volumes; ++k) {
                // For a return invoice the question comes before each volume. A no ends this
                // invoice only: labels already sent stay sent, and the next invoice goes on.
                if (devolucao && !mostra_confirmacao(QStringLiteral("A NFE Nº ") + QString::number(nota.numero) +
                                                     QStringLiteral(" é uma nota de Devolução.\rDeseja realmente "
                                                                    "imprimir as etiquetas?"))) {
                    break;
                }
                // Without the library routine nothing is sent, and the continue also skips the
                // mark, so an unprinted invoice keeps its place among the unlabelled ones.
                if (!rotina) {
                    continue;
                }
                const QByteArray volume = QStringLiteral("VOL %1/%2").arg(k).arg(nota.volumes).toUtf8();
                rotina(porta.constData(), cnpj.constData(), nf.constData(), volume.constData(), nome.constData(),
                       endereco.constData(), fone.constData(), transportadora.constData());
                // Done after each label and not once at the end, so an error at a later volume
                // still leaves the invoice marked for those already sent.
                marcaEtiqueta(nota.serie, nota.numero);
            }
        }
    }

    // Falls back to the folder of the running executable when no program folder is configured.
    QString pastaPrograma() const {
        return diretorio_programa.isEmpty() ? QCoreApplication::applicationDirPath() : diretorio_programa;
    }

    // The labels for the carrier as a PDF in the program's Temp folder: one per volume of each
    // product line, after a first label that carries only the number 0 and today's date.
    void geraArquivoEtiquetas(const std::vector<NotaLista>& notas) {
        // Rows are appended as plain lists of values, so the values in both append calls below
        // must follow this order of twelve names.
        const QStringList campos{QStringLiteral("NUMERO_NOTA"), QStringLiteral("NOME_CLIENTE"),
                                 QStringLiteral("ENDERECO"),    QStringLiteral("BAIRRO"),
                                 QStringLiteral("CEP"),         QStringLiteral("CIDADE"),
                                 QStringLiteral("ESTADO"),      QStringLiteral("FONE"),
                                 QStringLiteral("NOME_TRANSPORTADORA"), QStringLiteral("VOLUME"),
                                 QStringLiteral("REFERENCIA"),  QStringLiteral("DATA")};
        report::MemoryRowSource etiquetas(campos);
        inicia_barra_progresso(0, QStringLiteral("Imprimindo etiquetas. Aguarde..."));
        {
            const FimBarraProgresso fim;
            etiquetas.append({0, QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                              QString(), QString(), QString(), ui::formataData(relogio().date())});
            // Joining the product lines gives one row per line, so an invoice with three lines is
            // read as three rows. Customer name and address come from the invoice itself, only the
            // phones from the person.
            db::Statement st(dm->Firebird, R"sql(SELECT N.NUMERO, N.EMISSAO, N.NOME_CLIENTE, N.ENDERECO_CLIENTE,
N.NUMERO_ENDERECO_CLIENTE, N.BAIRRO_CLIENTE,
N.CEP_CLIENTE, N.NOME_CIDADE_CLIENTE, N.ESTADO_CLIENTE,
C.FONE_01, C.FONE_02, C.CELULAR, I.REFERENCIA, I.VOLUME,
N.NOME_TRANSPORTADORA, N.COMPLEMENTO
FROM MOV_NOTA_FISCAL_VENDA N
LEFT OUTER JOIN MOV_IT_NOTA_VENDA_PRODUTO I ON(I.EMPRESA = N.EMPRESA
AND I.SERIE = N.SERIE
AND I.NUMERO = N.NUMERO)
LEFT OUTER JOIN CAD_PESSOA C ON(C.CADASTRO = N.CLIENTE)
WHERE N.EMPRESA = :EMPRESA
AND N.SERIE = :SERIE
AND N.NUMERO = :NUMERO)sql");
            for (const NotaLista& nota : notas) {
                st.param("EMPRESA") = empresa_atual;
                st.param("SERIE") = nota.serie;
                st.param("NUMERO") = db::Value(static_cast<std::int64_t>(nota.numero));
                st.execute();
                while (st.next()) {
                    const auto c = [&st](const char* nome) { return texto(st.fieldByName(nome)); };
                    // The count is that of the product line, not the one typed in the list.
                    // Decimals are cut, so 2.5 gives 2 labels, and a volume below 1 gives none.
                    const int volumes = static_cast<int>(st.fieldByName("VOLUME").asDouble());
                    // Trimmed just for the test: a blank complement drops out together with its
                    // separator, so the address shows no empty pair of dashes.
                    const QString complemento = c("COMPLEMENTO").trimmed();
                    const QString endereco = c("ENDERECO_CLIENTE") + QStringLiteral(", ") +
                                             c("NUMERO_ENDERECO_CLIENTE") + QStringLiteral(" - ") +
                                             (complemento.isEmpty() ? QString() : c("COMPLEMENTO") + QStringLiteral(" - ")) +
                                             c("BAIRRO_CLIENTE") + QStringLiteral(" - ") + c("CEP_CLIENTE") +
                                             QStringLiteral(" - ") + c("NOME_CIDADE_CLIENTE") + QStringLiteral(" - ") +
                                             c("ESTADO_CLIENTE");
                    QString fone = c("FONE_01").trimmed().isEmpty() ? QString() : c("FONE_01");
                    // Unlike the printed label, a phone is taken here when it is not blank, digit
                    // or no digit, and is joined with one space.
                    for (const char* outro : {"FONE_02", "CELULAR"}) {
                        if (!c(outro).trimmed().isEmpty()) {
                            fone += QLatin1Char(' ') + c(outro);
                        }
                    }
                    const db::Value emissao = st.fieldByName("EMISSAO");
                    // The numbering starts again for each product line: lines of 2 and 3 volumes
                    // give 1/2, 2/2, 1/3, 2/3 and 3/3.
                    for (int i = 1; i <= volumes; ++i) {
                        etiquetas.append({st.fieldByName("NUMERO").asInteger(), c("NOME_CLIENTE"), endereco,
                                          c("BAIRRO_CLIENTE"), c("CEP_CLIENTE"),
                                          c("NOME_CIDADE_CLIENTE") + QStringLiteral(" -") + c("ESTADO_CLIENTE"),
                                          c("ESTADO_CLIENTE"), fone, c("NOME_TRANSPORTADORA"),
                                          QStringLiteral("%1/%2").arg(i).arg(volumes), c("REFERENCIA"),
                                          emissao.isNull() ? QString() : ui::formataData(emissao.asDate())});
                    }
                }
                st.close();
            }
        }
        // The path is the same on every run, so the folder holds the labels of one run and not a
        // collection.
        const QString arquivo = QDir(pastaPrograma()).filePath(QStringLiteral("Temp/Etiquetas.pdf"));
        // mkpath creates missing folders and accepts one that already exists.
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        auto r = layoutEtiqueta();
        // The report only points to the rows. They are declared outside the block above so that
        // they are still alive when the PDF is written.
        r->source = &etiquetas;
        report::PdfInfo info;
        info.title = QStringLiteral("Etiquetas");
        info.creator = QStringLiteral("Zentorix");
        report::writePdf(report::Job{{r.get()}, [] { return relogio(); }}, arquivo, info);
        // The marks come after the file is written: an exception while writing leaves all the
        // invoices unmarked, and they can be filtered in again.
        for (const NotaLista& nota : notas) {
            marcaEtiqueta(nota.serie, nota.numero);
        }
        mostra_mensagem(QStringLiteral("Arquivo das etiquetas gerados com sucesso, o mesmo esta salvo em ") +
                        QDir::toNativeSeparators(arquivo) +
                        QStringLiteral("\rEste arquivo deverá ser encaminhado para a transportadora."));
    }

    // rletiqueta: 107 x 53 mm, one label a page.
    std::unique_ptr<report::Report> layoutEtiqueta() const {
        using namespace report;
        auto r = std::make_unique<Report>();
        r->title = QStringLiteral("Etiquetas");
        r->page = PageSetup::custom(107.0, 53.0);
        r->page.marginLeftMm = 5.0;
        // Left 5 mm and the other sides 1 mm, which leaves a printable area of 101 by 51 mm.
        r->page.marginTopMm = r->page.marginRightMm = r->page.marginBottomMm = 1.0;
        const double w = r->page.contentWidthPx();
        // The page's 53 mm less the two margins of 1 mm is 51 mm. One pixel less keeps the band
        // within the page, while a second band no longer fits, so each label gets its own page.
        Band& b = r->addBand(BandKind::Detail, QStringLiteral("etiqueta"), mmToPx(51.0) - 1);
        const Font pequena{QStringLiteral("Arial"), 6};
        const Font normal{QStringLiteral("Arial"), 8};
        const Font negrito{QStringLiteral("Arial"), 8, true};
        const Font grande{QStringLiteral("Arial"), 14, true};
        // One pixel smaller than the band on both sides, so that the right and bottom edges are
        // still drawn inside it.
        b.add(Element::box(QStringLiteral("moldura"), {0, 0, w - 1, b.height - 1}));
        b.add(Element::label(QStringLiteral("para"), {4, 4, 30, 12}, QStringLiteral("Para:"), pequena));
        b.add(Element::dataField(QStringLiteral("cidade"), {34, 1, w - 40, 20}, QStringLiteral("CIDADE"), grande));
        b.add(Element::dataField(QStringLiteral("nome"), {4, 22, w - 8, 13}, QStringLiteral("NOME_CLIENTE"), negrito));
        // Both address lines are created empty; beforePrint finds them by these names and fills
        // them for each label.
        b.add(Element::label(QStringLiteral("endereco1"), {4, 35, w - 8, 12}, {}, normal));
        b.add(Element::label(QStringLiteral("endereco2"), {4, 47, w - 8, 12}, {}, normal));
        b.add(Element::dataField(QStringLiteral("fone"), {4, 59, w - 8, 12}, QStringLiteral("FONE"), normal));
        b.add(Element::line(QStringLiteral("regra1"), {0, 73}, {w - 1, 73}));
        // The sender's two lines: the company's name and phone, and its web address.
        const auto empresa = [](const char* coluna) {
            // findField gives null for a column that the company query lacks, and the line then
            // prints empty.
            db::Field* f = dm->qryempresa.findField(coluna);
            return f ? f->asString().trimmed() : QString();
        };
        QString remetente = empresa("NOME");
        // The dash appears only with a phone behind it.
        if (!empresa("FONE_01").isEmpty()) {
            remetente += QStringLiteral(" - ") + empresa("FONE_01");
        }
        b.add(Element::label(QStringLiteral("remetente"), {4, 75, w - 8, 12}, remetente, negrito, Align::Center));
        b.add(Element::label(QStringLiteral("site"), {4, 87, w - 8, 12}, empresa("HOME_PAGE"), normal, Align::Center));
        b.add(Element::line(QStringLiteral("regra2"), {0, 100}, {w - 1, 100}));
        b.add(Element::label(QStringLiteral("l_nf"), {4, 108, 22, 12}, QStringLiteral("NF:"), negrito));
        b.add(Element::dataField(QStringLiteral("nota"), {26, 102, 110, 22}, QStringLiteral("NUMERO_NOTA"), grande));
        b.add(Element::dataField(QStringLiteral("data"), {140, 108, 70, 12}, QStringLiteral("DATA"), normal));
        b.add(Element::label(QStringLiteral("l_volumes"), {215, 108, 60, 12}, QStringLiteral("VOLUMES:"), negrito));
        b.add(Element::dataField(QStringLiteral("volume"), {275, 102, w - 280, 22}, QStringLiteral("VOLUME"), grande));
        b.add(Element::label(QStringLiteral("l_referencia"), {4, 127, 80, 12}, QStringLiteral("REFERENCIA:"), negrito));
        b.add(Element::dataField(QStringLiteral("referencia"), {84, 127, w - 90, 12}, QStringLiteral("REFERENCIA"),
                                 normal));
        b.add(Element::dataField(QStringLiteral("transportadora"), {4, 141, w - 8, 13},
                                 QStringLiteral("NOME_TRANSPORTADORA"), negrito));
        // The address in two lines of 60 characters.
        b.beforePrint = [](Band& band, Context& ctx) {
            // Runs for each label with the values of its row. The cut is by count and not at a
            // word: an address of 75 characters gives 60 on the first line and 15 on the second,
            // and text past 120 is not printed.
            const QString endereco = ctx.text(QStringLiteral("ENDERECO"));
            band.element(QStringLiteral("endereco1")).text = endereco.left(60);
            band.element(QStringLiteral("endereco2")).text = endereco.mid(60, 60);
        };
        return r;
    }

    // The listed invoices by carrier, with a total per carrier and the grand total; by carrier
    // each carrier starts a page.
    void imprimeResumo(bool porTransportadora) {
        using namespace report;
        // The values stand in the order of campos; carrier code and name are kept beside them as
        // sort keys.
        struct Linha {
            std::vector<QVariant> valores;
            int transportadora;
            QString nome;
        };
        // The rows are copied out and sorted here, so the order of the list in the grid does not
        // change.
        std::vector<Linha> linhas;
        // Used twice: to read the columns of the dataset and to name those of the report source,
        // which keeps values and names aligned.
        const QStringList campos{QStringLiteral("NUMERO_NOTA"),   QStringLiteral("EMISSAO_NOTA"),
                                 QStringLiteral("CLIENTE_NOTA"),  QStringLiteral("NOME_CLIENTE"),
                                 QStringLiteral("QUANTIDADE_PRODUTO"), QStringLiteral("SERIE_NOTA"),
                                 QStringLiteral("TOTAL_PRODUTO"), QStringLiteral("VOLUME"),
                                 QStringLiteral("PESO_BRUTO"),    QStringLiteral("TRANSPORTADORA"),
                                 QStringLiteral("NOME_TRANSPORTADORA")};
        {
            ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
            for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
                const auto v = [this](const char* c) -> QVariant {
                    const db::Field& f = tbtemp_.fieldByName(c);
                    if (f.isNull()) {
                        return {};
                    }
                    // Numbers stay numbers so that the report can add and format them; dates
                    // become text here because the report only displays them.
                    switch (f.value().type()) {
                    case db::Value::Type::Integer: return f.asInteger();
                    case db::Value::Type::Double: return f.asFloat();
                    case db::Value::Type::Date: return ui::formataData(f.value().asDate());
                    default: return f.asString();
                    }
                };
                Linha l;
                for (const QString& c : campos) {
                    l.valores.push_back(v(c.toLatin1().constData()));
                }
                l.transportadora = tbtemp_.fieldByName("TRANSPORTADORA").asInteger();
                l.nome = tbtemp_.fieldByName("NOME_TRANSPORTADORA").asString();
                linhas.push_back(std::move(l));
            }
            tbtemp_.first();
        }
        // The report starts a group whenever the carrier code changes, so rows of one carrier must
        // stand together or it would appear in several groups. The stable sort keeps the list's
        // order within equal code and name.
        std::stable_sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
            return a.transportadora != b.transportadora ? a.transportadora < b.transportadora : a.nome < b.nome;
        });
        MemoryRowSource fonte(campos);
        for (Linha& l : linhas) {
            // The values are moved out only after sorting; from here on linhas holds emptied rows.
            fonte.append(std::move(l.valores));
        }
        mostra_destino(this);
        titulo_tela_atual = windowTitle();
        // The destination dialog answers through this global; 0 means that nothing is to be
        // produced.
        if (contador_linhas_impressao == 0) {
            return;
        }
        // The widths also place the group totals further down, where they are added up in this
        // order. The last flag marks the columns that get a total.
        const std::vector<forms::ColunaRelatorio> colunas{
            {QStringLiteral("Número"), "NUMERO_NOTA", 55, Align::Right},
            {QStringLiteral("Emissão"), "EMISSAO_NOTA", 65},
            {QStringLiteral("Cliente"), "CLIENTE_NOTA", 50, Align::Right},
            {QStringLiteral("Nome do Cliente"), "NOME_CLIENTE", 225},
            {QStringLiteral("Quantidade"), "QUANTIDADE_PRODUTO", 70, Align::Right, QStringLiteral(",0.000"), true},
            {QStringLiteral("Série"), "SERIE_NOTA", 35, Align::Right},
            {QStringLiteral("Total Prod."), "TOTAL_PRODUTO", 80, Align::Right, QStringLiteral(",0.00"), true},
            {QStringLiteral("Volume"), "VOLUME", 65, Align::Right, QStringLiteral(",0.000"), true},
            {QStringLiteral("Peso Bruto"), "PESO_BRUTO", 70, Align::Right, QStringLiteral(",0.000"), true}};
        titulo_relatorio = QString::fromUtf8(kTituloResumo);
        auto r = forms::pagina_padrao(colunas, false, papel_relatorio_tipo);
        // Points to a local object, which lives until the report has been emitted at the end of
        // this method.
        r->source = &fonte;
        r->band(QStringLiteral("filtro")).visible = false;
        Group& g = r->addGroup(QStringLiteral("transportadora"), QStringLiteral("TRANSPORTADORA"));
        // The two summaries differ only here: the groups and totals are the same, and the flag
        // decides whether each carrier begins a new page.
        g.newPageOnBreak = porTransportadora;
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        const double w = r->page.contentWidthPx();
        Band& cabecalho = r->addBand(BandKind::GroupHeader, QStringLiteral("grupo"), 16, &g);
        cabecalho.add(Element::label(QStringLiteral("qrlgrupo"), {0, 1, w, 13}, {}, negrito));
        // The heading is composed when the group begins, because code and name are known only from
        // its rows.
        cabecalho.beforePrint = [](Band& b, Context& ctx) {
            b.element(QStringLiteral("qrlgrupo")).text = QStringLiteral("Transportadora: ") +
                                                          ctx.text(QStringLiteral("TRANSPORTADORA")) +
                                                          QStringLiteral(" - ") +
                                                          ctx.text(QStringLiteral("NOME_TRANSPORTADORA"));
        };
        Band& rodape = r->addBand(BandKind::GroupFooter, QStringLiteral("rodape_grupo"), 18, &g);
        // Two counts of the same column: the one tied to the group starts again with each carrier,
        // the one without a group runs through the whole report.
        r->addTotal(QStringLiteral("notas_grupo"), QStringLiteral("NUMERO_NOTA"), &g).function = TotalFunction::Count;
        r->addTotal(QStringLiteral("notas"), QStringLiteral("NUMERO_NOTA")).function = TotalFunction::Count;
        rodape.add(Element::label(QStringLiteral("qrltotal_transportadora"), {0, 3, 250, 13},
                                  QStringLiteral("T.O.T.A.L. T.R.A.N.S.P.O.R.T.A.D.O.R.A. ==>"), negrito));
        rodape.add(Element::totalField(QStringLiteral("qrtnotas_grupo"), {252, 3, 38, 13}, QStringLiteral("notas_grupo"),
                                       QStringLiteral("0"), negrito));
        rodape.add(Element::label(QStringLiteral("qrlnotas_grupo"), {294, 3, 96, 13}, QStringLiteral("Notas Fiscais"),
                                  negrito));
        Band& resumo = r->band(QStringLiteral("resumo"));
        // The standard label is moved to the left edge, 250 wide, to make room for the number of
        // invoices at 252 and its caption at 294.
        resumo.element(QStringLiteral("qrltotal_geral")).rect = {0, 4, 250, 13};
        resumo.element(QStringLiteral("qrltotal_geral")).align = Align::Left;
        resumo.add(Element::totalField(QStringLiteral("qrtnotas"), {252, 4, 38, 13}, QStringLiteral("notas"),
                                       QStringLiteral("0"), negrito));
        resumo.add(Element::label(QStringLiteral("qrlnotas"), {294, 4, 96, 13}, QStringLiteral("Notas Fiscais"), negrito));
        // x walks along the columns so that each total sits under its own: the quantity starts at
        // 55 + 65 + 50 + 225 = 395, just past the invoice caption, which ends at 390. Columns
        // without a total still advance it.
        double x = 0;
        for (const forms::ColunaRelatorio& c : colunas) {
            if (c.soma) {
                const QString campo = QString::fromStdString(c.campo);
                // The prefix gives the group total a name of its own, distinct from the field it
                // adds up.
                r->addTotal(QStringLiteral("grupo_") + campo, campo, &g);
                rodape.add(Element::totalField(QStringLiteral("qrtgrupo_") + campo.toLower(), {x, 3, c.largura - 4, 13},
                                               QStringLiteral("grupo_") + campo, c.mascara, negrito, c.alinhamento));
            }
            x += c.largura;
        }
        forms::emite_relatorio(Job{{r.get()}, {}}, contador_linhas_impressao, titulo_relatorio, this);
    }

    // The list itself, held in memory only. Clearing it does not touch the database; marcaEtiqueta
    // is the one place in this window that writes there.
    db::ClientDataSet tbtemp_;
    QTableView* dbnota_ = nullptr;
    ui::ModeloGrade* modelo_ = nullptr;
    ui::GradeItens* teclas_ = nullptr;
    QPushButton* btnfiltro_ = nullptr;
    QPushButton* btnimprimir_ = nullptr;
};

}  // namespace
}  // namespace etiquetas_nota

// Must run before the window is opened by name, since the screen registry gets its factory here.
// The shipping notice screen is registered along with it.
void registra_telas_etiquetas_nota() {
    registerScreen(QString::fromLatin1(etiquetas_nota::kTela), QString::fromUtf8(etiquetas_nota::kTitulo),
                   [](QWidget* pai) { return std::make_unique<etiquetas_nota::Tfrmmov_emissao_etiqueta_nota>(pai); });
    registra_tela_aviso_embarque();
}

}  // namespace zx
