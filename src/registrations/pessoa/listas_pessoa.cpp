/*
 * Runs the six item grids of the person form: loyalty cards, delivery times by state, carrier
 * partners, carrier branches, vehicles and channels. The constructor builds one Lista per table,
 * with its provider, dataset, model and view, and then hangs the rules that differ on it. carrega
 * reopens the lists for another person and puts the field rules back; for a save, fechaLinhas
 * settles the open rows and gravacao hands over the datasets. The person's code and the right to
 * edit come through the Regras callbacks, while the lookup screens answer through the shared
 * globals texto_retorno and codigo_retorno.
 */
#include "registrations/pessoa/listas_pessoa.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/conexao_banco.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "registrations/pessoa/pessoa.h"
#include "common/salvamento.h"
#include "registrations/listas_cadastro.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QTableView>
#include <QWidget>

namespace zx::pessoa {

using Estado = db::ClientDataSet::State;

// What sets one grid apart from the others is held here as data, so the same code serves the six.
// The records sit on the heap behind unique_ptr because handlers keep references and pointers to
// them; a Lista must stay at its address as long as its dataset and view are in use.
struct ListasPessoa::Lista {
    const char* tabela;
    const char* ligacao;  // the parent column
    const char* seq;      // the numbering column
    const char* chave;    // the column a row cannot do without (deleted after a post without it)
    const char* tambem = nullptr;  // a column whose value makes a row typed, though its key is empty
    // Object name of the page that receives the grid. It is looked up at run time, so it has to
    // match the name used on the form.
    const char* pagina;
    const char* grade_nome;
    // Takes one parameter, :CODIGO, set to 0 by the constructor and to the person's code by
    // carrega.
    std::string sql;
    std::vector<ui::ColunaGrade> colunas;
    // Declared before cds so that it is destroyed after it: the dataset is given a raw pointer to
    // this provider.
    std::unique_ptr<db::Provider> provider;
    db::ClientDataSet cds;
    // A child of the window, but deleted by ~ListasPessoa, ahead of the dataset it shows.
    QTableView* tabela_view = nullptr;
    ui::ModeloGrade* modelo = nullptr;
    ui::GradeItens* grade = nullptr;
    std::vector<QPixmap> icones;  // by row, the channels' pictures (null: none)
    // The grid's keys.
    std::function<QString(db::ClientDataSet&)> pergunta;  // Delete's question
    const char* desvio = nullptr;        // entering while "Alterar" is on: this control instead
    const char* coluna_saida = nullptr;  // Enter here on the last row without the key column leaves
    const char* destino_saida = nullptr;
    bool cancela_saida = false;          // ... dropping the row first
    const char* volta_de = nullptr;      // Left arrow from this column returns to the first
    std::function<void()> consulta;      // F4 on the first column
};

namespace {

// For texts with accented letters: in UTF-8 a letter such as the "ç" of "Tração" takes two bytes,
// which a Latin-1 reading would turn into two wrong characters.
QString u8txt(const char* s) {
    return QString::fromUtf8(s);
}

// A row being inserted counts as being edited, so callers can post or cancel either kind alike.
bool editando(const db::ClientDataSet& ds) {
    return ds.state() == Estado::Edit || ds.state() == Estado::Insert;
}

// A lookup's answer goes into the current row (a new one in an empty list).
void editaLinha(db::ClientDataSet& ds) {
    // A row already open is left as it is, which keeps what was typed into it before the lookup.
    // Otherwise edit() goes through beforeEdit, which throws Abort when the person may not be
    // changed.
    if (!editando(ds)) {
        if (ds.isEmpty()) {
            ds.append();
        } else {
            ds.edit();
        }
    }
}

// The row holds nothing under its key column (a loyalty card numbered below 1 holds none).
bool semChave(ListasPessoa::Lista& l) {
    // Blanks alone count as empty. For the loyalty card, a null, a 0 and a negative number all
    // give true, while 1 is the lowest number that counts as a key.
    const auto& v = l.cds.fieldByName(l.chave).value();
    return v.isNull() || v.asString().trimmed().isEmpty() ||
           (std::string(l.chave) == "NUMERO_CARTAO_FIDELIDADE" && v.asInteger() < 1);
}

// A row nobody typed into: it goes without a word, where a typed one has its checks.
bool vazia(ListasPessoa::Lista& l) {
    // With "tambem" set, both columns must be empty. A vehicle with plate "ABC-1234" and no type
    // is therefore not blank and goes on to the checks, whereas one without type and plate is
    // dropped.
    return semChave(l) && (!l.tambem || l.cds.fieldByName(l.tambem).asString().trimmed().isEmpty());
}

using cadastros::descarta_linha;
using cadastros::le_primeira;
using cadastros::recusa_linha;
using cadastros::repete_na_lista;

// Pads the row number to two digits: 3 gives "03.bmp" and 12 gives "12.bmp", while 100 keeps its
// three digits. Reading and copying both use this name, so a change here loses the pictures
// already stored.
QString arquivo_icone(int seq) {
    return QStringLiteral("%1.bmp").arg(seq, 2, 10, QLatin1Char('0'));
}

// The "Ícone" cell of a channel shows its picture 8 pixels from the cell's left edge.
class DesenhaIcone : public QStyledItemDelegate {
public:
    // Keeps a reference to the list's vector, not a copy, so pictures reloaded later show without
    // a new delegate. The vector has to be refilled in place and outlive the view.
    DesenhaIcone(const std::vector<QPixmap>& icones, QObject* pai) : QStyledItemDelegate(pai), icones_(icones) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override {
        // The base paints first, so the selection and background lie under the picture.
        QStyledItemDelegate::paint(p, opcao, i);
        const auto linha = static_cast<std::size_t>(i.row());
        // The vector can be shorter than the grid, for instance while a new row is not yet posted;
        // the bounds test leaves such a row without a picture.
        if (linha < icones_.size() && !icones_[linha].isNull()) {
            // One pixel is kept free above and below: a 24 pixel cell gets a picture 22 high, its
            // width following in proportion. The max keeps the height at 1 or more in a very low
            // row.
            p->drawPixmap(opcao.rect.left() + 8, opcao.rect.top() + 1,
                          icones_[linha].scaledToHeight(std::max(1, opcao.rect.height() - 2)));
        }
    }

private:
    const std::vector<QPixmap>& icones_;
};

// A column typed or picked from its list; what is typed still goes through the column's rule.
class ListaEscolha : public QStyledItemDelegate {
public:
    ListaEscolha(QStringList itens, QObject* pai) : QStyledItemDelegate(pai), itens_(std::move(itens)) {}
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* lista = new QComboBox(pai);
        lista->setEditable(true);
        // Typed text goes to the field and is not added to the choices.
        lista->setInsertPolicy(QComboBox::NoInsert);
        lista->addItems(itens_);
        lista->setCompleter(nullptr);  // a letter stays the letter: the column's rule reads it
        return lista;
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        // The cast relies on createEditor, which makes nothing but a QComboBox for this delegate.
        auto* lista = static_cast<QComboBox*>(editor);
        lista->setCurrentText(i.data(Qt::EditRole).toString());
        lista->lineEdit()->selectAll();  // a letter typed replaces the value
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& i) const override {
        // Takes the text and not the index, so an entry outside the list reaches the field's
        // onSetText, where "s" can become "Sim".
        modelo->setData(i, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    QStringList itens_;
};

}  // namespace

// Anything that is not a yes becomes a no: "s" and " sim " give "Sim", while "n", "x" and an empty
// text give "Nao".
QString inativo_cartao(const QString& digitado) {
    const QString s = digitado.trimmed().toUpper();
    return s == QLatin1String("S") || s == QLatin1String("SIM") ? QStringLiteral("Sim") : QStringLiteral("Nao");
}

// The single letters are taken in either case, the full words just as the list spells them. So "c"
// and "t" give "Tração" and "r" gives "Reboque", while "x" gives back the current value, which
// makes a mistyped letter harmless to a type already chosen.
QString tipo_veiculo(const QString& digitado, const QString& atual) {
    const QString s = digitado.toUpper();
    if (s == QLatin1String("C") || s == QLatin1String("T") || digitado == u8txt("Tração")) {
        return u8txt("Tração");
    }
    if (s == QLatin1String("R") || digitado == QLatin1String("Reboque")) {
        return QStringLiteral("Reboque");
    }
    return atual;
}

// Puts the hyphen after the third character when it is not there, and raises the letters:
// "abc1234" becomes "ABC-1234", and "abc-1d23" becomes "ABC-1D23". In the first case four
// characters at most are kept after the hyphen.
QString placa_veiculo(const QString& digitado) {
    if (digitado.mid(3, 1) != QLatin1String("-")) {
        return digitado.left(3).toUpper() + QLatin1Char('-') + digitado.mid(3, 4).toUpper();
    }
    return digitado.toUpper();
}

// Compares capitals exactly, so the caller raises the text first: "sp" is refused here and "SP"
// accepted. An empty text is refused too.
bool estado_placa_valido(const QString& estado) {
    static const QStringList ufs = QStringLiteral(
                                       "AC AL AM AP BA CE DF ES EX GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC "
                                       "SE SP TO")
                                       .split(QLatin1Char(' '));
    return ufs.contains(estado);
}

// The order of the steps matters. The lists are created, then opened so that their fields exist,
// then given their own rules, then wrapped with the blank-row check, and last tied to the keys.
// The window must already have its pages, since they are searched by name here.
ListasPessoa::ListasPessoa(QWidget* janela, Regras regras) : janela_(janela), regras_(regras) {
    // Returns the raw pointer for the set-up below. It stays valid as listas_ grows, because the
    // vector moves the unique_ptrs and not the records.
    const auto nova = [&](const char* tabela, const char* ligacao, const char* seq, const char* chave,
                          const char* pagina, const char* grade, std::string sql,
                          std::vector<ui::ColunaGrade> colunas) {
        auto l = std::make_unique<Lista>();
        l->tabela = tabela;
        l->ligacao = ligacao;
        l->seq = seq;
        l->chave = chave;
        l->pagina = pagina;
        l->grade_nome = grade;
        l->sql = std::move(sql);
        l->colunas = std::move(colunas);
        listas_.push_back(std::move(l));
        return listas_.back().get();
    };
    auto* cartoes = nova("CAD_IT_PESSOA_CARTAO_FIDELIDADE", "CLIENTE", "SEQ", "NUMERO_CARTAO_FIDELIDADE",
                         "tscartao_fidelidade", "dbgcartao_fidelidade",
                         "SELECT CLIENTE, SEQ, NUMERO_CARTAO_FIDELIDADE, INATIVO FROM CAD_IT_PESSOA_CARTAO_FIDELIDADE "
                         "WHERE CLIENTE = :CODIGO ORDER BY SEQ",
                         {{"NUMERO_CARTAO_FIDELIDADE", u8txt("Nº Cartão Fidelidade")}, {"INATIVO", u8txt("Inativo")}});
    auto* prazos = nova("CAD_IT_PESSOA_PRAZO_TRANSP", "CADASTRO", "SEQ", "ESTADO", "tsprazos", "dbgprazos",
                        "SELECT CADASTRO, SEQ, ESTADO, NOME_ESTADO, PRAZO_ENTREGA FROM CAD_IT_PESSOA_PRAZO_TRANSP "
                        "WHERE CADASTRO = :CODIGO ORDER BY SEQ",
                        {{"ESTADO", u8txt("Estado")},
                         {"NOME_ESTADO", u8txt("Nome do Estado"), {}, true},
                         {"PRAZO_ENTREGA", u8txt("Prazo de Entrega (Dias)")}});
    // The partner's name comes from a join just for display, and the outer join keeps a row whose
    // partner is no longer found.
    auto* parceiros = nova("CAD_IT_PESSOA_TRANSP_PARCEIRO", "CADASTRO", "SEQ", "PARCEIRO", "tstransp_parceiro",
                           "dbgtransp_parceiro",
                           "SELECT TI.CADASTRO, TI.SEQ, TI.PARCEIRO, P.NOME AS NOME_PARCEIRO, TI.IDENTIFICACAO "
                           "FROM CAD_IT_PESSOA_TRANSP_PARCEIRO TI LEFT OUTER JOIN CAD_PESSOA P ON P.CADASTRO = "
                           "TI.PARCEIRO WHERE TI.CADASTRO = :CODIGO ORDER BY TI.SEQ",
                           {{"PARCEIRO", u8txt("Parceiro")},
                            {"NOME_PARCEIRO", u8txt("Nome do Parceiro"), {}, true},
                            {"IDENTIFICACAO", u8txt("Identificação")}});
    // Shown by state and city name rather than by SEQ, so the numbering need not follow the order
    // on the screen.
    auto* filiais = nova("CAD_IT_PESSOA_TRANSP_FILIAIS", "CADASTRO", "SEQ", "CIDADE", "tsfiliais", "dbgfiliais",
                         "SELECT F.CADASTRO, F.SEQ, F.CIDADE, C.NOME AS NOME_CIDADE, C.ESTADO, F.FILIAL "
                         "FROM CAD_IT_PESSOA_TRANSP_FILIAIS F LEFT OUTER JOIN CAD_CIDADE C ON C.CADASTRO = F.CIDADE "
                         "WHERE F.CADASTRO = :CODIGO ORDER BY C.ESTADO, C.NOME",
                         {{"CIDADE", u8txt("Cidade")},
                          {"NOME_CIDADE", u8txt("Nome da Cidade"), {}, true},
                          {"ESTADO", u8txt("Estado"), {}, true},
                          {"FILIAL", u8txt("Sigla Filial")}});
    // CODIGO_INTERNO doubles as the numbering column here; it is shown, but read-only.
    auto* veiculos = nova("CAD_VEICULO_TRANSPORTADORA", "TRANSPORTADORA", "CODIGO_INTERNO", "TIPO", "tsveiculos",
                          "dbgveiculos",
                          "SELECT TRANSPORTADORA, CODIGO_INTERNO, TIPO, PLACA, ESTADO_PLACA, TARA, CAPACIDADE_KG, "
                          "CAPACIDADE_M3, CNPJ_CPF_PROPRIETARIO, IE_RG_PROPRIETARIO, NOME_PROPRIETARIO, "
                          "TIPO_PROPRIETARIO FROM CAD_VEICULO_TRANSPORTADORA WHERE TRANSPORTADORA = :CODIGO "
                          "ORDER BY CODIGO_INTERNO",
                          {{"CODIGO_INTERNO", u8txt("Código Interno"), {}, true},
                           {"TIPO", u8txt("Tipo")},
                           {"PLACA", u8txt("Placa")},
                           {"ESTADO_PLACA", u8txt("Estado")},
                           {"TARA", u8txt("Tara")},
                           {"CAPACIDADE_KG", u8txt("Cap. KG"), QStringLiteral(",0.00")},
                           {"CAPACIDADE_M3", u8txt("Cap. M³"), QStringLiteral(",0.00")},
                           {"CNPJ_CPF_PROPRIETARIO", u8txt("CNPJ/CPF Proprietário")},
                           {"IE_RG_PROPRIETARIO", u8txt("IE/RG Proprietário")},
                           {"NOME_PROPRIETARIO", u8txt("Nome Proprietário")},
                           {"TIPO_PROPRIETARIO", u8txt("Tipo Proprietário")}});
    // ICONE is made by the query and is no column of the table. It gives the grid a cell, into
    // which DesenhaIcone paints the file's picture.
    auto* canais = nova("CAD_IT_PESSOA_CANAL_PARCEIRO", "CADASTRO", "SEQ", "NOME", "tscanais", "dbgcanais",
                        "SELECT CADASTRO, SEQ, NOME, CAST('' AS VARCHAR(1)) AS ICONE FROM "
                        "CAD_IT_PESSOA_CANAL_PARCEIRO WHERE CADASTRO = :CODIGO ORDER BY SEQ",
                        {{"NOME", u8txt("Nome do Canal")}, {"ICONE", u8txt("Ícone")}});

    for (auto& lp : listas_) {
        Lista& l = *lp;
        l.provider = std::make_unique<db::Provider>(dm->Firebird, l.tabela);
        // Changes are written to the list's own table, also where the query joins another one for
        // its names.
        l.provider->setUpdateTableName(l.tabela);
        l.provider->setSql(l.sql);
        // Rows of a new person carry the code it takes inside the same apply.
        l.provider->beforeUpdateRecord = [&l, regras](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind,
                                                      bool&) {
            if (kind == db::UpdateKind::Insert) {
                // The code is asked for at the moment of the insert. A null answer leaves the link
                // column as onNewRecord filled it, which is the case of a person who already has a
                // code.
                const db::Value c = regras.codigo_novo();
                if (!c.isNull()) {
                    delta.setNewValue(l.ligacao, c);
                }
            }
        };
        l.cds.setProvider(l.provider.get());
        l.cds.onNewRecord = [&l, regras](db::ClientDataSet& ds) {
            ds.fieldByName(l.ligacao).setValue(regras.codigo());
            if (std::string(l.tabela) == "CAD_IT_PESSOA_CARTAO_FIDELIDADE") {
                ds.fieldByName("INATIVO").setAsString(QStringLiteral("Nao"));
            }
        };
        // Abort stops the edit before the row changes state, so grid typing and lookups are both
        // held back while the person is only being shown.
        l.cds.beforeEdit = [regras](db::ClientDataSet&) {
            if (!regras.editavel()) {
                throw Abort();
            }
        };
        registra_tratamento_erro(l.cds);
        // Opening with code 0 gives the datasets their fields before any person is loaded; the
        // hooks run further down need them.
        l.provider->param("CODIGO") = db::Value(0);
        l.cds.open();

        l.tabela_view = new QTableView(janela);
        l.tabela_view->setObjectName(QLatin1String(l.grade_nome));
        // The model is a child of the view, so deleting the view takes the model with it.
        l.modelo = new ui::ModeloGrade(l.cds, l.tabela_view);
        l.modelo->defineColunas(l.colunas);
        ui::ligaGrade(l.tabela_view, l.modelo);
        l.grade = new ui::GradeItens(l.tabela_view, l.modelo);
        l.grade->numeraPor(l.seq);
        l.grade->podeIncluir = regras.editavel;
        // The grid goes in a new row under what the page already has, three columns wide. When the
        // page is not found or has no grid layout, the view stays a child of the window without a
        // place in a layout.
        if (auto* pagina = janela->findChild<QWidget*>(QLatin1String(l.pagina))) {
            if (auto* g = qobject_cast<QGridLayout*>(pagina->layout())) {
                g->addWidget(l.tabela_view, g->rowCount(), 0, 1, 3);
            }
        }
    }

    // Field rules are kept as functions in ganchos_ rather than set once, because they belong to
    // field objects that an open replaces. A new onSetText should be added this way, or it is gone
    // after the first carrega.
    ganchos_.push_back([cartoes] {
        cartoes->cds.fieldByName("INATIVO").onSetText = [](db::Field& f, const QString& s) {
            f.setAsString(inativo_cartao(s));
        };
    });
    cartoes->cds.beforePost = [cartoes, regras](db::ClientDataSet& ds) {
        auto& numero = ds.fieldByName("NUMERO_CARTAO_FIDELIDADE");
        if (numero.asInteger() < 1) {
            numero.setValue(db::Value(0));
            ds.fieldByName("INATIVO").setAsString(QStringLiteral("Nao"));
            return;
        }
        if (ds.fieldByName("INATIVO").asString().trimmed().isEmpty()) {
            recusa_linha(u8txt("Campo Inativo do Cartão Fidelidade não Informado. Verifique..."));
        }
        const auto mensagem = [&numero](const QString& codigo, const QString& nome) {
            return u8txt("O Cartão Fidelidade Nº  ") + numero.asString() + u8txt("  já se encontra Cadastrado no Cliente ( ") +
                   codigo + u8txt(" ) ") + nome;
        };
        // The stored cards of all clients are searched, leaving out this very row by client and
        // SEQ; otherwise posting a saved card again would report it as its own duplicate.
        db::Statement st(dm->Firebird,
                         "SELECT C.CLIENTE, P.NOME FROM CAD_IT_PESSOA_CARTAO_FIDELIDADE C LEFT OUTER JOIN CAD_PESSOA P "
                         "ON P.CADASTRO = C.CLIENTE WHERE C.NUMERO_CARTAO_FIDELIDADE = :NUMERO AND NOT (C.CLIENTE = "
                         ":CLIENTE AND C.SEQ = :SEQ)");
        st.param("NUMERO") = numero.value();
        st.param("CLIENTE") = ds.fieldByName("CLIENTE").value();
        st.param("SEQ") = ds.fieldByName("SEQ").value();
        st.execute();
        if (st.next()) {
            // The text is built before the close, as it reads the statement's current row, and the
            // statement is closed before the message waits for the user.
            const QString m = mensagem(st.field(0).asString(), st.field(1).asString());
            st.close();
            mostra_mensagem(m);
            descarta_linha(ds);
        }
        st.close();
        // The query above sees just what is in the database. Two equal numbers typed for this
        // client and not yet saved are found here, and the message then names the client on the
        // screen.
        if (repete_na_lista(ds, "SEQ", {"NUMERO_CARTAO_FIDELIDADE"})) {
            mostra_mensagem(mensagem(regras.codigo().asString(), regras.nome()));
            descarta_linha(ds);
        }
    };

    auto& v = veiculos->cds;
    ganchos_.push_back([pv = &v] {
        auto& v = *pv;
        v.fieldByName("TIPO").onSetText = [](db::Field& f, const QString& s) {
            // An unknown entry returns the current type. When there is none yet the result is
            // empty and the field is left untouched.
            const QString r = tipo_veiculo(s, f.asString());
            if (!r.isEmpty()) {
                f.setAsString(r);
            }
        };
        v.fieldByName("PLACA").onSetText = [](db::Field& f, const QString& s) { f.setAsString(placa_veiculo(s)); };
        v.fieldByName("ESTADO_PLACA").onSetText = [](db::Field& f, const QString& s) {
            // A state outside the list is ignored without a message and the field keeps its former
            // value.
            if (estado_placa_valido(s.toUpper())) {
                f.setAsString(s.toUpper());
            }
        };
    });
    // A vehicle typed with its plate and no type is told, not dropped.
    veiculos->tambem = "PLACA";
    // Plate, tare, capacity and type are checked in this order, and the user is told of the first
    // one that fails. The capacity in kilograms is required of "Reboque" alone: a "Tração" row
    // with capacity 0 passes, a "Reboque" row with 0 is refused.
    v.beforePost = [](db::ClientDataSet& ds) {
        if (ds.fieldByName("PLACA").asString().trimmed().isEmpty()) {
            recusa_linha(u8txt("Placa não Informada ou Inválida. Verifique..."));
        }
        if (ds.fieldByName("TARA").asInteger() <= 0) {
            recusa_linha(u8txt("Tara não Informada ou Inválida. Verifique..."));
        }
        if (ds.fieldByName("TIPO").asString() == QLatin1String("Reboque") &&
            ds.fieldByName("CAPACIDADE_KG").asFloat() <= 0) {
            recusa_linha(u8txt("Capacidade em Quilogramas não Informada ou Inválida. Verifique..."));
        }
        if (ds.fieldByName("TIPO").asString().trimmed().isEmpty()) {
            recusa_linha(u8txt("Tipo não Informado ou Inválido. Verifique..."));
        }
    };
    // Positions in the column list above, counted from 0: CAPACIDADE_KG is 5 and CAPACIDADE_M3 is
    // 6. They must be changed along with the order of those columns.
    veiculos->grade->colunasDecimais = {5, 6};
    const auto escolha = [](Lista* l, const char* campo, QStringList itens) {
        // The column is found by its field name, so it may move. The view is made the delegate's
        // parent because setItemDelegateForColumn does not take ownership.
        l->tabela_view->setItemDelegateForColumn(l->modelo->colunaDoCampo(campo),
                                                 new ListaEscolha(std::move(itens), l->tabela_view));
    };
    escolha(cartoes, "INATIVO", {QStringLiteral("Sim"), QStringLiteral("Nao")});
    escolha(veiculos, "TIPO", {u8txt("Tração"), QStringLiteral("Reboque")});
    escolha(veiculos, "TIPO_PROPRIETARIO",
            {QStringLiteral("TAC - Agregado"), QStringLiteral("TAC - Independente"), QStringLiteral("Outros")});

    ganchos_.push_back([prazos] {
        // The rule receives just the field typed into, so the dataset is captured to fill the name
        // beside it. "sp" is looked up as "SP"; a state not found empties both columns, so code
        // and name cannot disagree, and the row then counts as blank.
        prazos->cds.fieldByName("ESTADO").onSetText = [pds = &prazos->cds](db::Field& f, const QString& s) {
            const auto r = le_primeira("SELECT ESTADO, NOME_ESTADO FROM CAD_ALIQUOTA_ICMS_ESTADO WHERE ESTADO = :P",
                                       {db::Value(s.trimmed().toUpper())}, 2);
            auto& ds = *pds;
            f.setValue(r.empty() ? db::Value() : r[0]);
            ds.fieldByName("NOME_ESTADO").setValue(r.empty() ? db::Value() : r[1]);
        };
    });
    prazos->cds.beforePost = [](db::ClientDataSet& ds) {
        if (ds.fieldByName("ESTADO").asString().trimmed().isEmpty()) {
            descarta_linha(ds);
        }
        // One day is the shortest time accepted; 0 is refused.
        if (ds.fieldByName("PRAZO_ENTREGA").asInteger() < 1) {
            recusa_linha(u8txt("Prazo de entrega inválido! Verifique..."));
        }
        if (repete_na_lista(ds, "SEQ", {"ESTADO"})) {
            mostra_mensagem(u8txt("O estado de ") + ds.fieldByName("NOME_ESTADO").asString() +
                            u8txt(" já tem um prazo de entrega cadastrado."));
            descarta_linha(ds);
        }
    };

    ganchos_.push_back([parceiros] {
        parceiros->cds.fieldByName("PARCEIRO").onSetText = [pds = &parceiros->cds](db::Field& f, const QString& s) {
            bool ok = false;
            const int c = s.trimmed().toInt(&ok);
            // Text that is no whole number skips the query and is treated as a partner not found:
            // both code and name become null.
            const auto r = ok ? le_primeira("SELECT CADASTRO, NOME FROM CAD_PESSOA WHERE CADASTRO = :P", {db::Value(c)}, 2)
                              : std::vector<db::Value>{};
            auto& ds = *pds;
            f.setValue(r.empty() ? db::Value() : r[0]);
            ds.fieldByName("NOME_PARCEIRO").setValue(r.empty() ? db::Value() : r[1]);
        };
    });
    parceiros->cds.beforePost = [](db::ClientDataSet& ds) {
        if (ds.fieldByName("PARCEIRO").isNull()) {
            descarta_linha(ds);
        }
        if (ds.fieldByName("IDENTIFICACAO").asString().trimmed().isEmpty()) {
            recusa_linha(u8txt("Identificação inválida! Verifique..."));
        }
        if (repete_na_lista(ds, "SEQ", {"PARCEIRO"})) {
            mostra_mensagem(u8txt("Já existe uma identificação cadastrada para o parceiro ") +
                            ds.fieldByName("NOME_PARCEIRO").asString() + QLatin1Char('.'));
            descarta_linha(ds);
        }
    };

    // One typed city code fills three columns, the name and state coming from CAD_CIDADE. An
    // unknown code clears the three together, so no name of a former city stays behind.
    ganchos_.push_back([filiais] {
        filiais->cds.fieldByName("CIDADE").onSetText = [pds = &filiais->cds](db::Field& f, const QString& s) {
            bool ok = false;
            const int c = s.trimmed().toInt(&ok);
            const auto r = ok ? le_primeira("SELECT CADASTRO, NOME, ESTADO FROM CAD_CIDADE WHERE CADASTRO = :P", {db::Value(c)}, 3)
                              : std::vector<db::Value>{};
            auto& ds = *pds;
            f.setValue(r.empty() ? db::Value() : r[0]);
            ds.fieldByName("NOME_CIDADE").setValue(r.empty() ? db::Value() : r[1]);
            ds.fieldByName("ESTADO").setValue(r.empty() ? db::Value() : r[2]);
        };
    });
    filiais->cds.beforePost = [](db::ClientDataSet& ds) {
        if (ds.fieldByName("CIDADE").isNull()) {
            descarta_linha(ds);
        }
        if (ds.fieldByName("FILIAL").asString().trimmed().isEmpty()) {
            recusa_linha(u8txt("Sigla da filial inválida! Verifique..."));
        }
        if (repete_na_lista(ds, "SEQ", {"CIDADE"})) {
            mostra_mensagem(u8txt("Já existe uma filial cadastrada para a cidade ") + ds.fieldByName("NOME_CIDADE").asString() +
                            QLatin1Char('.'));
            descarta_linha(ds);
        }
    };

    // The cell takes no typing; its picture is chosen by double click or F4.
    ganchos_.push_back([canais] { canais->cds.fieldByName("ICONE").readOnly = true; });
    canais->cds.beforePost = [](db::ClientDataSet& ds) {
        if (ds.fieldByName("NOME").asString().trimmed().isEmpty()) {
            recusa_linha(u8txt("Nome não informado ou inválido. Verifique..."));
        }
    };
    // First run of the field rules, possible because the lists were opened above. carrega repeats
    // it after its own opens.
    for (const auto& g : ganchos_) {
        g();
    }
    // Since SEQ is filled by the numbering, a row without a name no longer counts as blank and
    // reaches the check that refuses it.
    canais->chave = "SEQ";  // a channel without name is refused, not dropped
    // A row without its key column does not stay (a card numbered below 1 counts as none).
    for (auto& lp : listas_) {
        Lista& l = *lp;
        // The list's own check is copied into "proprio" before being replaced, so this loop has to
        // come after the beforePost handlers above; one assigned later would remove the blank-row
        // test. Testing for a blank row first spares the user messages about a line nobody filled
        // in.
        l.cds.beforePost = [&l, proprio = l.cds.beforePost](db::ClientDataSet& ds) {
            if (vazia(l)) {
                descarta_linha(ds);
            }
            if (proprio) {
                proprio(ds);
            }
        };
    }

    cartoes->pergunta = [](db::ClientDataSet& ds) {
        return u8txt("Desejas Realmente Excluir o Nº do Cartão Fidelidade ") +
               ds.fieldByName("NUMERO_CARTAO_FIDELIDADE").asString() + u8txt(" do Cliente ?");
    };
    cartoes->coluna_saida = "INATIVO";
    cartoes->destino_saida = "edtcli_dados_referencia_01";
    veiculos->pergunta = [](db::ClientDataSet& ds) {
        return u8txt("Desejas Realmente Excluir o Veículo Placa: ") + ds.fieldByName("PLACA").asString() +
               u8txt(" da Transportadora ?");
    };
    veiculos->desvio = "edttra_redespacho";
    veiculos->coluna_saida = "PLACA";
    veiculos->destino_saida = "edttra_redespacho";
    prazos->pergunta = [](db::ClientDataSet& ds) {
        return u8txt("Deseja realemente excluir o registro de prazo do estado de ") +
               ds.fieldByName("NOME_ESTADO").asString() + QLatin1Char('?');
    };
    prazos->coluna_saida = "PRAZO_ENTREGA";
    prazos->destino_saida = "dbgtransp_parceiro";
    parceiros->pergunta = [](db::ClientDataSet& ds) {
        return u8txt("Deseja realemente excluir a identificação da transportadora no parceiro ") +
               ds.fieldByName("NOME_PARCEIRO").asString() + QLatin1Char('?');
    };
    parceiros->coluna_saida = "IDENTIFICACAO";
    parceiros->destino_saida = "btngravar";
    parceiros->volta_de = "IDENTIFICACAO";
    filiais->pergunta = [](db::ClientDataSet&) { return u8txt("Deseja realemente excluir o registro?"); };
    filiais->coluna_saida = "FILIAL";
    filiais->destino_saida = "btngravar";
    filiais->volta_de = "FILIAL";
    canais->pergunta = [](db::ClientDataSet& ds) {
        return u8txt("Deseja realemente excluir o canal ") + ds.fieldByName("NOME").asString() + QLatin1Char('?');
    };
    // In these four, entering while "btnalterar" is enabled sends the focus to that button, and
    // leaving by Enter cancels the open row. Channels have no exit column, so for them the second
    // setting has no effect.
    for (Lista* l : {prazos, parceiros, filiais, canais}) {
        l->desvio = "btnalterar";
        l->cancela_saida = true;
    }

    // The lookups hand back a state, a partner or a city, typed into the row as the user would.
    prazos->consulta = [this, prazos] {
        // The global carries the name in and the state's code out. The length test tells them
        // apart: "SP" is taken as an answer, while a name left there, such as "São Paulo", is
        // ignored. An empty text changes nothing.
        texto_retorno = prazos->cds.fieldByName("NOME_ESTADO").asString();
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_aliquota_icms_estado"), janela_);
        titulo_tela_atual = janela_->windowTitle();
        const QString estado = texto_retorno.trimmed();
        if (!estado.isEmpty() && estado.size() <= 2) {
            editaLinha(prazos->cds);
            // setText and not setValue, so that onSetText runs and fills the state's name as well.
            prazos->cds.fieldByName("ESTADO").setText(estado);
        }
    };
    parceiros->consulta = [this, parceiros] {
        texto_retorno = parceiros->cds.fieldByName("NOME_PARCEIRO").asString();
        // Cleared first, so a code left by an earlier lookup is not taken for an answer when the
        // user picks nothing.
        codigo_retorno = 0;
        // These flags are globals shared with other callers of the same screen, so each is set
        // here and none is left to its former value.
        consulta_clientes = consulta_fornecedores = consulta_vendedores = false;
        consulta_funcionarios = consulta_transportadoras = false;
        consulta_convenios = true;
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_pessoa"), janela_);
        titulo_tela_atual = janela_->windowTitle();
        if (codigo_retorno > 0) {
            editaLinha(parceiros->cds);
            parceiros->cds.fieldByName("PARCEIRO").setText(QString::number(codigo_retorno));
        }
    };
    filiais->consulta = [this, filiais] {
        // The city search starts without a text, unlike the other two, which pass the current
        // name.
        texto_retorno.clear();
        codigo_retorno = 0;
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_cidade"), janela_);
        titulo_tela_atual = janela_->windowTitle();
        if (codigo_retorno > 0) {
            editaLinha(filiais->cds);
            filiais->cds.fieldByName("CIDADE").setText(QString::number(codigo_retorno));
        }
    };

    canais_ = canais;
    // The pictures are matched to rows by position, so a row added or removed shifts them and the
    // vector has to be built again.
    canais->cds.afterPost = [this](db::ClientDataSet&) { carrega_icones_canais(); };
    canais->cds.afterDelete = [this](db::ClientDataSet&) { carrega_icones_canais(); };
    canais->tabela_view->setItemDelegateForColumn(canais->modelo->colunaDoCampo("ICONE"),
                                                  new DesenhaIcone(canais->icones, canais->tabela_view));
    // The view is the context object, so the connection ends with it and the handler cannot run
    // after the view is deleted.
    QObject::connect(canais->tabela_view, &QTableView::doubleClicked, canais->tabela_view,
                     [this](const QModelIndex& i) {
                         if (i.column() == canais_->modelo->colunaDoCampo("ICONE")) {
                             ui::Janela::executa([this] { escolhe_icone_canal(); });
                         }
                     });
    for (auto& lp : listas_) {
        ligaTeclas(*lp);
    }
}

// Returns the full path of one existing file, or an empty text when the user cancels. Callers test
// for empty before doing anything else.
QString escolhe_imagem(QWidget* pai, const QString& nome) {
    QFileDialog dialogo(pai);
    dialogo.setObjectName(nome);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setNameFilters({QStringLiteral("JPEG Image File (*.jpg)"), QStringLiteral("Bitmap (*.bmp)")});
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
        return {};
    }
    return dialogo.selectedFiles().constFirst();
}

bool cria_pasta_imagens(const QString& pasta, const QString& mensagem) {
    // mkpath also succeeds when the folder is already there, so this can be called before each
    // copy. An empty path is refused beforehand, with the same message.
    if (pasta.isEmpty() || !QDir().mkpath(pasta)) {
        mostra_mensagem(mensagem + pasta + u8txt(". Verifique..."));
        return false;
    }
    return true;
}

// An enabled "btnalterar" is read as a person who is shown but not being changed. A window without
// that button gives false.
bool ListasPessoa::alterarLigado() const {
    const auto* b = janela_->findChild<QAbstractButton*>(QStringLiteral("btnalterar"));
    return b && b->isEnabled();
}

// A name not found on the window does nothing, so a misspelt target shows up just as focus that
// does not move.
void ListasPessoa::foca(const char* nome) {
    if (auto* w = janela_->findChild<QWidget*>(QLatin1String(nome))) {
        mostra_controle(w);
    }
}

void ListasPessoa::ligaTeclas(Lista& l) {
    // A list without the given column gets -2. Qt uses -1 for no current cell, so -2 matches
    // neither a real column nor the lack of one.
    const auto coluna = [&l](const char* campo) { return campo ? l.modelo->colunaDoCampo(campo) : -2; };
    // Entering: a person only shown sends the focus on, else the person's checks run first.
    l.grade->aoEntrar = [this, &l] {
        if (l.desvio && alterarLigado()) {
            foca(l.desvio);
            // Abort keeps the grid from going on with the entry once the focus has been sent
            // elsewhere.
            throw Abort();
        }
        regras_.entra();
    };
    l.grade->linhaIntocada = [&l] { return vazia(l); };
    l.grade->confirmaExclusao = [&l] { return mostra_confirmacao(l.pergunta(l.cds)); };
    // Columns never typed hand over to the next one.
    l.grade->saltoColuna = [&l](int c) {
        const auto& cols = l.modelo->colunas();
        // From the city's name (1) in the branches grid, the read-only state (2) is skipped too
        // and the result is 3, FILIAL. The bound stops the search at the last column, which is
        // returned even if it is read-only.
        while (c + 1 < static_cast<int>(cols.size()) && cols.at(static_cast<std::size_t>(c)).somenteLeitura) {
            ++c;
        }
        return c;
    };
    l.grade->tecla = [this, &l, coluna](int k, Qt::KeyboardModifiers mods) {
        // With Shift, Ctrl or another modifier held, none of the special keys below applies.
        if (mods != Qt::NoModifier) {
            return false;
        }
        const int atual = l.tabela_view->currentIndex().column();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (atual == coluna("ICONE")) {
                return true;  // the icon column is left by the mouse
            }
            // Enter leaves the grid just from the exit column of the last row, and only while the
            // key is empty; in other cases it returns false. In the delivery times, Enter on
            // PRAZO_ENTREGA with no state typed cancels the row and moves to "dbgtransp_parceiro".
            if (atual != coluna(l.coluna_saida) || !semChave(l) ||
                l.modelo->linhaAtual() < l.modelo->rowCount() - 1) {
                return false;
            }
            if (l.cancela_saida && editando(l.cds)) {
                l.cds.cancel();
            }
            foca(l.destino_saida);
            return true;
        }
        // In partners and branches this jumps from the last column straight to the code, over the
        // name columns that are filled by lookup.
        if (k == Qt::Key_Left && atual == coluna(l.volta_de)) {
            l.grade->vaiParaColuna(0);
            return true;
        }
        if (k == Qt::Key_F4 && atual == coluna("ICONE")) {
            escolhe_icone_canal();
            return true;
        }
        if (k == Qt::Key_F4 && atual == 0 && l.consulta) {
            // While the person may not be changed, the key still counts as handled, but no lookup
            // opens.
            if (regras_.editavel()) {
                l.consulta();
            }
            return true;
        }
        return false;
    };
}

// There is one folder per person: code 57 gives "Foto/Canal/Canal_57". The callers allow for an
// empty path.
QString ListasPessoa::pasta_icones_canal() const {
    return caminho_arquivo_servidor(QStringLiteral("Foto/Canal/Canal_") + regras_.codigo().asString().trimmed());
}

// A row without its file, or a file that is no picture, shows an empty cell; the others keep
// their own icon whatever gaps the numbering has.
void ListasPessoa::carrega_icones_canais() {
    auto& l = *canais_;
    l.icones.clear();
    const QString pasta = pasta_icones_canal();
    db::ClientDataSet copia;
    // A second cursor over the same rows, so the walk does not move the user's current row.
    copia.cloneCursor(l.cds);
    for (copia.first(); !copia.eof(); copia.next()) {
        QImage imagem;
        if (!pasta.isEmpty() && !copia.fieldByName("NOME").asString().trimmed().isEmpty()) {
            QImageReader leitor(pasta + QLatin1Char('/') + arquivo_icone(copia.fieldByName("SEQ").asInteger()));
            // The chosen file is copied unconverted, so a ".bmp" may hold a JPEG; the format has
            // to be read from the content and not from the name.
            leitor.setDecideFormatFromContent(true);
            imagem = leitor.read();
        }
        // A row without a picture still adds a null entry. Skipping it would shift the following
        // pictures up by one row.
        l.icones.push_back(imagem.isNull() ? QPixmap() : QPixmap::fromImage(imagem));
    }
    l.tabela_view->viewport()->update();
}

// The chosen picture is copied as it is under the row's ".bmp" name.
void ListasPessoa::escolhe_icone_canal() {
    auto& l = *canais_;
    // An empty list is refused unless its first row is being typed, since the file name needs the
    // row's SEQ.
    if (!regras_.editavel() || !l.cds.active() || (l.cds.isEmpty() && !editando(l.cds))) {
        return;
    }
    const QString origem = escolhe_imagem(janela_, QStringLiteral("dlgicone_canal"));
    const QString pasta = pasta_icones_canal();
    // The order counts: when the user cancels the choice, the folder is not created and no message
    // appears.
    if (origem.isEmpty() || !cria_pasta_imagens(pasta, u8txt("O Sistema não conseguiu criar o Diretório "))) {
        return;
    }
    const QString destino = pasta + QLatin1Char('/') + arquivo_icone(l.cds.fieldByName("SEQ").asInteger());
    if (QFile::exists(destino)) {
        if (!mostra_confirmacao(u8txt("Deseja substituir a foto selecionada?"))) {
            return;
        }
        // QFile::copy does not overwrite an existing file, so the old picture has to go first.
        // Answering no to the question leaves it in place.
        QFile::remove(destino);
    }
    if (!QFile::copy(origem, destino)) {
        mostra_mensagem(u8txt("Erro ao copiar a foto do Canal. Verifique..."));
        return;
    }
    // An open row is posted, and afterPost then reloads the pictures; without a post nothing would
    // trigger that, so the other branch reloads them directly.
    if (editando(l.cds)) {
        l.cds.post();
    } else {
        carrega_icones_canais();
    }
    l.grade->novaLinha();
}

// The views are children of the window, so this has to run before the window deletes its children.
// The handlers are cleared ahead of cancel() because several of them use this object or the Lista,
// which are on their way out.
ListasPessoa::~ListasPessoa() {
    for (auto& l : listas_) {
        delete l->tabela_view;  // the grid goes while the rows it reads still live
        l->cds.onNewRecord = nullptr;
        l->cds.beforePost = nullptr;
        l->cds.afterPost = nullptr;
        l->cds.afterDelete = nullptr;
        if (l->cds.active()) {
            l->cds.cancel();
        }
    }
}

// Replaces the rows of the former person, dropping a row still open. A null code becomes 0, as in
// the constructor. The hooks run once the lists are open again, and the icons come last because
// they read both the new rows and the new person's folder.
void ListasPessoa::carrega(const db::Value& codigo) {
    for (auto& l : listas_) {
        if (editando(l->cds)) {
            l->cds.cancel();
        }
        l->cds.close();
        l->provider->param("CODIGO") = codigo.isNull() ? db::Value(0) : codigo;
        l->cds.open();
        l->modelo->recarrega();
    }
    // Fields are made again at each open: their typing rules with them.
    for (const auto& g : ganchos_) {
        g();
    }
    carrega_icones_canais();
}

// Call it before applying the changes: a row still being typed is not yet posted. Blank rows are
// cancelled quietly; others go through the checks in beforePost. A refusal stops the loop, so the
// lists after it keep their open rows.
void ListasPessoa::fechaLinhas() {
    for (auto& l : listas_) {
        if (!editando(l->cds)) {
            continue;
        }
        if (vazia(*l)) {
            l->cds.cancel();
        } else {
            l->cds.post();  // a refusal has shown its message and ends the save
        }
    }
}

bool ListasPessoa::pendentes() const {
    for (const auto& l : listas_) {
        // Counts posted changes not yet applied and also a row merely open, even a blank one,
        // until fechaLinhas settles it.
        if (l->cds.active() && (l->cds.changeCount() > 0 || editando(l->cds))) {
            return true;
        }
    }
    return false;
}

// The pointers come in the order the lists were created and still belong to this object, so they
// must not be deleted or kept beyond it.
std::vector<db::ClientDataSet*> ListasPessoa::gravacao() {
    std::vector<db::ClientDataSet*> r;
    for (auto& l : listas_) {
        r.push_back(&l->cds);
    }
    return r;
}

db::ClientDataSet* ListasPessoa::lista(const char* tabela) {
    for (auto& l : listas_) {
        // Compared as text, because comparing two const char pointers would test addresses and not
        // names. A table that is not among the six gives null.
        if (std::string(l->tabela) == tabela) {
            return &l->cds;
        }
    }
    return nullptr;
}

// Same search as lista(), giving the view; the pointer is good until ~ListasPessoa deletes it.
QTableView* ListasPessoa::grade(const char* tabela) {
    for (auto& l : listas_) {
        if (std::string(l->tabela) == tabela) {
            return l->tabela_view;
        }
    }
    return nullptr;
}

}  // namespace zx::pessoa
