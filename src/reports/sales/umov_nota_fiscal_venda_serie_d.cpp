// The paper series D-1 invoice handed for an authorised NF-e whose nature does not move stock:
// one record per NF-e, "Pendente" until finalised. Finalising takes the NF-e's product
// quantities out of stock and deleting a finalised one puts them back, each in the same
// transaction as the record's own change and its audit row.

#include "reports/sales/telas_relatorios_vendas.h"

#include "app/registro_telas.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/erros_banco.h"
#include "common/hash_registros.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/trava_registro.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <vector>

namespace zx::relatorios_vendas {
namespace nota_serie_d {

// Doubles as the key registerScreen files the window under and as the window's object name, so the
// two cannot drift apart.
const QString kTela = QStringLiteral("frmmov_nota_fiscal_venda_serie_d");
const QString kTitulo = QStringLiteral("Emissão da Nota Fiscal   ( Série D-1 )");
const QString kSerie = QStringLiteral("D-1");
// These two texts are what the STATUS column holds, and they are compared letter for letter when a
// record is opened for change, saved, finalised or deleted. Changing a text here would leave rows
// already stored with the old one unrecognised.
const QString kPendente = QStringLiteral("Pendente");
const QString kFinalizado = QStringLiteral("Finalizado");
const QString kTabela = QStringLiteral("MOV_NOTA_FISCAL_VENDA_D");
const QString kNome = QStringLiteral("Nota Fiscal Série D-1");

// SERIE and NUMERO here are the NF-e's key, not the D-1 record's: abreRegistro binds the NF-e's
// series and number, and the join leads from them to the D-1 row. An empty result therefore means
// that the NF-e has no D-1 record yet.
constexpr const char* kRegistro =
    R"sql(SELECT S.EMPRESA, S.NUMERO, S.SERIE, S.SERIE_NOTA_FISCAL, S.NUMERO_NOTA_FISCAL,
S.EMISSAO, S.NUMERO_BLOCO, N.EMISSAO EMISSAO_NOTA_FISCAL, N.CLIENTE,
CL.NOME NOME_CLIENTE,
N.ENDERECO_CLIENTE || ' ' || N.BAIRRO_CLIENTE || ' ' ||
N.CEP_CLIENTE || ' ' || N.CIDADE_CLIENTE || ' ' || N.ESTADO_CLIENTE ENDERECO_CLIENTE,
N.STATUS STATUS_NFE, N.TOTAL_NOTA, S.STATUS
FROM MOV_NOTA_FISCAL_VENDA_D S
LEFT OUTER JOIN MOV_NOTA_FISCAL_VENDA N ON (N.EMPRESA = S.EMPRESA
AND N.SERIE = S.SERIE_NOTA_FISCAL
AND N.NUMERO = S.NUMERO_NOTA_FISCAL)
LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = N.CLIENTE)
WHERE N.EMPRESA = :EMPRESA
AND N.SERIE = :SERIE
AND N.NUMERO = :NUMERO)sql";

// The lookup lists authorised NF-e whose first nature does not move stock ("1" is no).
const QString kFiltroConsulta =
    QStringLiteral(" AND NA.MOVIMENTA_ESTOQUE = '1' AND N.STATUS = 'NFE Autorizada' ");

// The NF-e the record belongs to, as the window shows it.
struct NotaFiscal {
    // Stays false when the query finds no row, and then the numbers are 0 and the texts empty. The
    // window tests this flag, not the number, to know whether it has an NF-e to work on.
    bool achou = false;
    int serie = 0, numero = 0, cliente = 0;
    QString nome, endereco, status;
    QDate emissao;
    double total = 0;
};

// Reads the NF-e of the current company by its key. A missing NF-e is not an error here: the
// caller gets a default NotaFiscal and decides what to do from achou.
NotaFiscal le_nota_fiscal(int serie, int numero) {
    db::Statement st(dm->Firebird,
                     R"sql(SELECT N.EMPRESA, N.SERIE, N.NUMERO, N.CLIENTE, N.NOME_CLIENTE,
N.ENDERECO_CLIENTE || ' ' || N.BAIRRO_CLIENTE || ' ' ||
N.CEP_CLIENTE || ' ' || N.CIDADE_CLIENTE || ' ' || N.ESTADO_CLIENTE ENDERECO_CLIENTE,
N.EMISSAO, N.STATUS, N.TOTAL_NOTA,
N.IDENTIFICACAO_ARQUIVO_XML_NFE
FROM MOV_NOTA_FISCAL_VENDA N
WHERE N.EMPRESA = :EMPRESA
AND N.SERIE = :SERIE
AND N.NUMERO = :NUMERO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("SERIE") = serie;
    st.param("NUMERO") = numero;
    st.execute();
    NotaFiscal n;
    if (st.next()) {
        n.achou = true;
        // Fields are read by position, counted from 0 at EMPRESA, so SERIE is 1 and TOTAL_NOTA is
        // 8. A column inserted in the middle of the SELECT shifts every index after it.
        n.serie = st.field(1).asInteger();
        n.numero = st.field(2).asInteger();
        n.cliente = st.field(3).asInteger();
        n.nome = st.field(4).asString();
        n.endereco = st.field(5).asString();
        n.emissao = st.field(6).asDate();
        n.status = st.field(7).asString();
        n.total = st.field(8).asDouble();
    }
    st.close();
    return n;
}

// One product line of the NF-e: what finalisation takes out of stock.
struct ItemEstoque {
    // The line's sequence is not needed to move stock; it goes into the audit rows that
    // gravaComEstoque prepares.
    int seq = 0;
    int produto = 0;
    double quantidade = 0;
};

// Returns the lines in SEQ order, and the audit entries are built in that same order. The same
// list serves finalising and deleting; only the sign applied to the quantities differs.
std::vector<ItemEstoque> itens_nota_fiscal(int serie, int numero) {
    db::Statement st(dm->Firebird, R"sql(SELECT I.SEQ, I.PRODUTO, I.QUANTIDADE
FROM MOV_IT_NOTA_VENDA_PRODUTO I
WHERE I.EMPRESA = :EMPRESA
AND I.SERIE = :SERIE
AND I.NUMERO = :NUMERO
ORDER BY I.SEQ)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("SERIE") = serie;
    st.param("NUMERO") = numero;
    st.execute();
    std::vector<ItemEstoque> itens;
    while (st.next()) {
        // A line without a product has no CAD_PRODUTO row to update, so it takes no part in the
        // stock change or in its audit.
        if (st.field(1).isNull()) {
            continue;
        }
        itens.push_back({st.field(0).asInteger(), st.field(1).asInteger(), st.field(2).asDouble()});
    }
    st.close();
    return itens;
}

// A relative write in the caller's transaction: a sale stored meanwhile keeps its share, and
// the product row stays locked until the whole change commits or rolls back. Each product's
// digest is made again with its stock (one already broken stays so).
void movimenta_estoque(db::Transaction& transacao, const std::vector<ItemEstoque>& itens,
                       double sinal) {
    registros_hash.clear();
    for (const ItemEstoque& i : itens) {
        registros_hash.push_back(registro_hash(
            QStringLiteral("CAD_PRODUTO"), {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                                            {QStringLiteral("CADASTRO"), QString::number(i.produto)}}));
    }
    // The digests have to be checked while the rows still hold their old stock, and written again
    // only after the updates. Checking after the update would compare the old digest with already
    // changed data.
    verifica_hash_registros(dm->Firebird);
    db::Statement st(dm->Firebird,
                     "UPDATE CAD_PRODUTO SET ESTOQUE = COALESCE(ESTOQUE, 0) + :QUANTIDADE "
                     "WHERE EMPRESA = :EMPRESA AND CADASTRO = :PRODUTO",
                     &transacao);
    for (const ItemEstoque& i : itens) {
        // With sinal -1 and a quantity of 3, a stock of 10 becomes 7; with +1 it returns to 10. A
        // NULL stock counts as 0 and would become -3. A product on two lines, say 2 and 3, is
        // updated twice and moves by 5 in total.
        st.param("QUANTIDADE") = sinal * i.quantidade;
        st.param("EMPRESA") = empresa_atual;
        st.param("PRODUTO") = i.produto;
        st.execute();
    }
    st.close();
    grava_hash_registros(dm->Firebird);
    registros_hash.clear();
}

// The D-1 record an NF-e already has, read in the save's transaction; 0 when there is none.
int registro_da_nota(db::Transaction* transacao, int serie_nf, int numero_nf) {
    db::Statement st(dm->Firebird, R"sql(SELECT FIRST 1 NUMERO
FROM MOV_NOTA_FISCAL_VENDA_D
WHERE EMPRESA = :EMPRESA
AND SERIE_NOTA_FISCAL = :SERIE_NF
AND NUMERO_NOTA_FISCAL = :NUMERO_NF
ORDER BY NUMERO)sql",
                     transacao);
    st.param("EMPRESA") = empresa_atual;
    st.param("SERIE_NF") = serie_nf;
    st.param("NUMERO_NF") = numero_nf;
    st.execute();
    // A result of 0 means no record, which lets numeraNaGravacao use the return value directly as
    // its condition. Should several rows match, the ORDER BY makes it the lowest number.
    const int n = st.next() ? st.field(0).asInteger() : 0;
    st.close();
    return n;
}

// Tells whether the number is already taken in series D-1 of the current company, whichever NF-e
// it belongs to. It reads in the transaction passed in, so the answer and the insert that follows
// belong to the same unit of work.
bool numero_existe(db::Transaction* transacao, int numero) {
    db::Statement st(dm->Firebird, R"sql(SELECT 1
FROM MOV_NOTA_FISCAL_VENDA_D
WHERE EMPRESA = :EMPRESA
AND SERIE = :SERIE
AND NUMERO = :NUMERO)sql",
                     transacao);
    st.param("EMPRESA") = empresa_atual;
    st.param("SERIE") = kSerie;
    st.param("NUMERO") = numero;
    st.execute();
    const bool existe = st.next();
    st.close();
    return existe;
}

// The next number is the highest stored plus one, so gaps are not filled: with 1, 2 and 5 stored
// the answer is 6. Nothing is reserved by the call. The window calls it without a transaction to
// propose a number, and the save calls it again inside its own when that proposal has been taken.
int proximo_numero_serie_d(db::Transaction* transacao = nullptr) {
    db::Statement st(dm->Firebird, R"sql(SELECT MAX(NUMERO) NUMERO
FROM MOV_NOTA_FISCAL_VENDA_D
WHERE EMPRESA = :EMPRESA
AND SERIE = :SERIE)sql",
                     transacao);
    st.param("EMPRESA") = empresa_atual;
    st.param("SERIE") = kSerie;
    st.execute();
    const int n = st.next() ? st.field(0).asInteger() : 0;
    st.close();
    return n + 1;
}

// Raised inside the save when the NF-e already has its D-1 record.
struct RegistroExistente {
    // Like the two types below, this is a plain struct and not a db::Error, so a handler for
    // database errors does not take it. Code that starts a save in which it can be thrown needs a
    // catch of this exact type.
    int numero = 0;
};

// Raised inside the save when the number the user typed is stored already: it is the paper
// invoice's own number, so it is never swapped for another.
struct NumeroExistente {
    int numero = 0;
};

// Raised inside the save when the stored record is no longer the one the window read: another
// station finalised or deleted it meanwhile, and its stock must not move a second time.
struct RegistroAlterado {
    int numero = 0;
};

// The stored record, locked until the save ends, must still have the status the window read.
void confere_status_gravado(db::Provider& p, const db::DeltaRecord& d) {
    // The lookup uses the old values because the delta may already carry the new status.
    // Finalising has old "Pendente" and new "Finalizado": if another station finalised first, the
    // row holds "Finalizado", differs from the old "Pendente", and the save is refused. WITH LOCK
    // keeps the row from changing between this check and the end of the transaction.
    db::Statement st(p.connection(), R"sql(SELECT STATUS
FROM MOV_NOTA_FISCAL_VENDA_D
WHERE EMPRESA = :EMPRESA
AND SERIE = :SERIE
AND NUMERO = :NUMERO
WITH LOCK)sql",
                     p.connection().openTransaction());
    st.param("EMPRESA") = d.oldValue("EMPRESA");
    st.param("SERIE") = d.oldValue("SERIE");
    st.param("NUMERO") = d.oldValue("NUMERO");
    st.execute();
    const bool existe = st.next();
    const QString gravado = existe ? st.field(0).asString() : QString();
    st.close();
    if (!existe || gravado != d.oldValue("STATUS").asString()) {
        throw RegistroAlterado{d.oldValue("NUMERO").asInteger()};
    }
}

// An NF-e is loaded first, by typing or by the lookup, and that decides whether the window holds a
// new record or shows the stored one. Gravar writes the record, reads it back and offers to
// finalise it. Handlers stop a refused action by throwing Abort after the user has been told why.
class Tfrmmov_nota_fiscal_venda_serie_d : public ui::Janela {
public:
    enum class Modo { Insercao, Alteracao };

    // The widgets must exist before the privilege callback runs, since it switches buttons and
    // then calls btnlimparClick, which fills the fields and starts the first new record. The
    // provider must likewise be attached to cds_ by then, because that call opens the dataset.
    explicit Tfrmmov_nota_fiscal_venda_serie_d(QWidget* pai)
        : ui::Janela(pai), provider_(dm->Firebird, kTabela.toStdString()), trava_(dm->Firebird) {
        setObjectName(kTela);
        setWindowTitle(kTitulo);
        titulo_tela_atual = windowTitle();
        provider_.setSql(kRegistro);
        // Runs for each record written, inside the save's transaction. An insert gets its number
        // settled; a change or deletion is checked against the stored status. Both can throw, and
        // they come before the history so that a refused record leaves none and a new one is
        // audited under its final number.
        provider_.beforeUpdateRecord = [this](db::Provider& p, db::DeltaRecord& d, db::UpdateKind k,
                                              bool&) {
            if (k == db::UpdateKind::Insert) {
                numeraNaGravacao(p, d);
            } else {
                confere_status_gravado(p, d);
            }
            monta_historico_alteracoes(d);
            // The audit takes its item rows from itens_auditoria_, which has to be filled or
            // emptied before the save starts: gravaComEstoque fills it with the stock lines, and
            // btngravarClick empties it.
            grava_historico_sistema_itens(kTabela, static_cast<int>(k), itens_auditoria_);
        };
        cds_.setProvider(&provider_);
        registra_tratamento_erro(cds_, kTabela);
        montaTela();
        exige_privilegio_tela(dm->Firebird, *this, [this] {
            gravar_->setEnabled(false);
            alterar_->setEnabled(permite_gravar_tela);
            excluir_->setEnabled(permite_excluir_tela);
            btnlimparClick();
        });
    }

    ~Tfrmmov_nota_fiscal_venda_serie_d() override {
        // A destructor is noexcept, so an exception escaping from the lock release or the discard
        // would end the program. Both therefore run inside limpa_sem_falha.
        limpa_sem_falha([this] {
            trava_.libera();
            descartaAlteracoes();
        });
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // The event is only observed: it still goes on to the base class, so the field receives
        // its focus as usual.
        if (alvo == emissao_ && evento->type() == QEvent::FocusIn) {
            executa([this] { edtemissaoEnter(); });
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    void montaTela() {
        auto* layout = new QVBoxLayout(this);
        auto* form = new QFormLayout;
        layout->addLayout(form);
        // Creates a line edit with its object name, adds it to the form as a row and returns it.
        // The NF-e number is built by hand below because it shares its row with the lookup button.
        const auto campo = [&](const char* nome, const QString& rotulo, bool leitura) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(nome));
            e->setReadOnly(leitura);
            form->addRow(rotulo, e);
            return e;
        };
        serie_nf_ = campo("edtserie_nf", QStringLiteral("Série NF"), false);
        // Click focus leaves the series out of the Tab order: it is filled from the company's
        // default and is reached with the mouse when another one is wanted.
        serie_nf_->setFocusPolicy(Qt::ClickFocus);
        numero_nf_ = new QLineEdit(this);
        numero_nf_->setObjectName(QStringLiteral("edtnumero_nf"));
        // Nine digits keep the value inside an int: the largest, 999999999, is below 2147483647,
        // so toInt cannot overflow. The pattern also accepts an empty text, which the handlers
        // deal with themselves. The number and the block below follow the same limit.
        numero_nf_->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,9}")), numero_nf_));
        auto* linha = new QHBoxLayout;
        linha->addWidget(numero_nf_);
        auto* consulta = new QToolButton(this);
        consulta->setObjectName(QStringLiteral("sbconsulta_nf"));
        consulta->setText(QStringLiteral("..."));
        consulta->setToolTip(QStringLiteral("Consulta"));
        // Without focus of its own the button leaves the cursor in the number field. A click that
        // took the focus would end the editing there and load the half-typed number before the
        // lookup opens.
        consulta->setFocusPolicy(Qt::NoFocus);
        connect(consulta, &QToolButton::clicked, this,
                [this] { executa([this] { sbconsulta_nfClick(); }); });
        linha->addWidget(consulta);
        form->addRow(QStringLiteral("Número NF"), linha);
        total_ = campo("edttotal_nota", QStringLiteral("Total"), true);
        cliente_ = campo("edtcliente", QStringLiteral("Cliente"), true);
        nome_cliente_ =
            campo("edtnome_cliente", QStringLiteral("Razão Social / Nome do Cliente"), true);
        emissao_nf_ = campo("edtemissao_nota_fiscal", QStringLiteral("Emissão NF"), true);
        endereco_ = campo("edtendereco_cliente", QStringLiteral("Endereço"), true);
        for (QLineEdit* e : {total_, cliente_, nome_cliente_, emissao_nf_, endereco_}) {
            e->setFocusPolicy(Qt::NoFocus);
        }
        serie_ = campo("edtserie", QStringLiteral("Série"), true);
        serie_->setFocusPolicy(Qt::NoFocus);
        serie_->setText(kSerie);
        numero_ = campo("edtnumero", QStringLiteral("Número"), false);
        numero_->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,9}")), numero_));
        emissao_ = campo("edtemissao", QStringLiteral("Emissão"), false);
        emissao_->installEventFilter(this);
        bloco_ = campo("edtnumero_bloco", QStringLiteral("Número Bloco"), false);
        bloco_->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,9}")), bloco_));
        status_ = new QLabel(this);
        status_->setObjectName(QStringLiteral("lblstatus"));
        status_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addRow(status_);
        auto* botoes = new QHBoxLayout;
        const auto botao = [&](const char* nome, const QString& legenda,
                               std::function<void()> acao) {
            auto* b = new QPushButton(legenda, this);
            b->setObjectName(QString::fromLatin1(nome));
            // In a dialog, Enter presses an auto-default button. With that off, Enter in a field
            // only ends its editing and cannot save or delete by accident.
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [acao = std::move(acao)] { executa(acao); });
            botoes->addWidget(b);
            return b;
        };
        gravar_ = botao("btngravar", QStringLiteral("Gravar"), [this] { btngravarClick(); });
        alterar_ = botao("btnalterar", QStringLiteral("Alterar"), [this] { btnalterarClick(); });
        excluir_ = botao("btnexcluir", QStringLiteral("Excluir"), [this] { btnexcluirClick(); });
        botao("btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); });
        botao("btnsair", QStringLiteral("Sair"), [this] { reject(); });
        layout->addLayout(botoes);

        connect(numero_nf_, &QLineEdit::editingFinished, this,
                [this] { executa([this] { edtnumero_nfExit(); }); });
        defineTecla(Qt::Key_F4, [this] {
            // F4 opens the lookup only while the cursor is in the NF-e number; elsewhere in the
            // window it does nothing.
            if (focusWidget() == numero_nf_) {
                sbconsulta_nfClick();
            }
        });
        defineTecla(Qt::Key_F2, [this] { trata_tecla_cadastro(Qt::Key_F2, 0, this, cds_); });
        defineTecla(
            Qt::Key_H, [this] { trata_tecla_cadastro(Qt::Key_H, 2, this, cds_); },
            Qt::ControlModifier);
        defineTecla(Qt::Key_F10, [this] {
            if (gravar_->isEnabled()) {
                // Moving the focus first ends the editing of the current field, so an NF-e number
                // still being typed is loaded before the save reads nota_. Calling the save
                // directly would work with the NF-e loaded earlier.
                gravar_->setFocus();
                btngravarClick();
            }
        });
    }

    // Two levels have to be undone: cancel drops an edit not yet posted, and cancelUpdates drops
    // posted changes that were not written to the database. The change count is asked only of an
    // open dataset.
    void descartaAlteracoes() {
        cds_.cancel();
        if (cds_.active() && cds_.changeCount() > 0) {
            cds_.cancelUpdates();
        }
    }

    // Reads the NF-e's D-1 record afresh from the database, so the methods that begin here see the
    // status as stored now. Unsaved changes are lost, which means edits must be saved or given up
    // before the call.
    void abreRegistro(int serie_nf, int numero_nf) {
        descartaAlteracoes();
        cds_.close();
        provider_.param("EMPRESA") = empresa_atual;
        provider_.param("SERIE") = serie_nf;
        provider_.param("NUMERO") = numero_nf;
        cds_.open();
    }

    // Reads modo_ for the number field, so the mode has to be set before this is called. Opening a
    // stored record for change frees the issue date and the block but leaves the number read-only.
    void editaveis(bool sim) {
        for (QLineEdit* e : {emissao_, bloco_}) {
            e->setReadOnly(!sim);
        }
        // The number of a stored record is its key: it is set once, when the record is new.
        numero_->setReadOnly(!sim || modo_ != Modo::Insercao);
    }

    // A new record for the NF-e on screen (none yet: for no NF-e), numbered with the next free
    // number; the save takes another one if that was stored meanwhile.
    void novoRegistro() {
        // Series 0 and number 0 stand for no NF-e; the call is made to get an open dataset to
        // append to. The NF-e's own key is not put in the record here but by btngravarClick, from
        // nota_.
        abreRegistro(0, 0);
        cds_.append();
        cds_.fieldByName("EMPRESA").setValue(db::Value(empresa_atual));
        cds_.fieldByName("SERIE").setValue(db::Value(kSerie));
        // The proposal is remembered so that the save can tell a number the window offered from
        // one the user typed over it.
        proposto_ = proximo_numero_serie_d();
        cds_.fieldByName("NUMERO").setValue(db::Value(proposto_));
        gravar_->setEnabled(permite_gravar_tela);
        alterar_->setEnabled(false);
        excluir_->setEnabled(permite_excluir_tela);
        editaveis(permite_gravar_tela);
        // A user without the right to save gets a record with no status or issue date, and the
        // fields stay read-only.
        if (permite_gravar_tela) {
            cds_.fieldByName("STATUS").setValue(db::Value(kPendente));
            cds_.fieldByName("EMISSAO").setValue(db::Value(relogio()));
        }
        mostraRegistro();
    }

    // Copies the dataset's current record to the fields, with NULL shown as blank. The way back is
    // not automatic: typed values reach the dataset only when btngravarClick sets them.
    void mostraRegistro() {
        const auto texto = [this](const char* c) {
            const db::Field& f = cds_.fieldByName(c);
            return f.isNull() ? QString() : f.asString();
        };
        numero_->setText(texto("NUMERO"));
        const db::Field& emissao = cds_.fieldByName("EMISSAO");
        emissao_->setText(emissao.isNull() ? QString() : ui::formataDataHora(emissao.asDateTime()));
        bloco_->setText(texto("NUMERO_BLOCO"));
        status_->setText(texto("STATUS"));
    }

    void mostraNota() {
        cliente_->setText(nota_.achou ? QString::number(nota_.cliente) : QString());
        nome_cliente_->setText(nota_.nome);
        endereco_->setText(nota_.endereco);
        emissao_nf_->setText(nota_.achou ? ui::formataData(nota_.emissao) : QString());
        total_->setText(nota_.achou ? ui::formataNumero(nota_.total, QStringLiteral(",0.00"))
                                    : QString());
    }

    // The stored record is shown as it is; "Alterar" opens it for changes.
    void mostraExistente() {
        // Has to come before editaveis, which looks at the mode to decide on the number field.
        modo_ = Modo::Alteracao;
        editaveis(false);
        if (permite_gravar_tela) {
            gravar_->setEnabled(false);
            alterar_->setEnabled(true);
        }
        excluir_->setEnabled(permite_excluir_tela);
        mostraRegistro();
    }

    // Returns the window to its starting state: lock released, pending changes dropped, no NF-e,
    // and a new record with a proposed number. It is also how saving and deleting end, so the next
    // NF-e can be typed at once.
    void btnlimparClick() {
        trava_.libera();
        modo_ = Modo::Insercao;
        descartaAlteracoes();
        nota_ = {};
        mostraNota();
        novoRegistro();
        serie_nf_->setText(
            dm->qryempresa.fieldByName("SERIE_NOTA_FISCAL_VENDA").asString().trimmed());
        numero_nf_->clear();
        numero_nf_->setModified(false);
        numero_nf_->setFocus();
    }

    // The NF-e typed (or chosen) and its D-1 record, or a new one; an unknown NF-e clears all.
    void carregaNota(int serie, int numero) {
        // nota_ is replaced before anything else, so everything after this works with the new
        // NF-e. The lock released below belonged to the record shown until now.
        nota_ = le_nota_fiscal(serie, numero);
        if (!nota_.achou) {
            btnlimparClick();
            return;
        }
        trava_.libera();
        mostraNota();
        abreRegistro(nota_.serie, nota_.numero);
        if (cds_.isEmpty()) {
            modo_ = Modo::Insercao;
            novoRegistro();
        } else {
            mostraExistente();
        }
        numero_->setFocus();
    }

    void edtnumero_nfExit() {
        // editingFinished can come from Enter and again when the focus leaves, and carregaNota
        // itself moves the focus. The modified flag, cleared before loading, makes one typed
        // number load once; a second load would discard what the user had entered for the record.
        // Text set by code does not raise the flag.
        if (!numero_nf_->isModified()) {
            return;
        }
        numero_nf_->setModified(false);
        // The leading "0" turns an empty field into 0 and changes no number: "" gives 0 and "57"
        // gives "057", which is 57.
        carregaNota((QStringLiteral("0") + serie_nf_->text().trimmed()).toInt(),
                    (QStringLiteral("0") + numero_nf_->text().trimmed()).toInt());
    }

    void sbconsulta_nfClick() {
        // The lookup answers through shared variables, so they are cleared first: a codigo_retorno
        // still 0 afterwards means nothing was chosen. The filter is cleared after the call so
        // that it does not carry over to the next screen that reads it.
        texto_retorno.clear();
        codigo_retorno = 0;
        filtro_relatorio = kFiltroConsulta;
        abreTela(QStringLiteral("frmcons_nota_fiscal_venda"), this);
        filtro_relatorio.clear();
        titulo_tela_atual = windowTitle();
        if (codigo_retorno == 0) {
            return;
        }
        // The lookup leaves the chosen NF-e's series in serie_documento.
        if (!serie_documento.trimmed().isEmpty()) {
            serie_nf_->setText(serie_documento.trimmed());
        }
        numero_nf_->setText(QString::number(codigo_retorno));
        numero_nf_->setModified(false);
        carregaNota((QStringLiteral("0") + serie_nf_->text().trimmed()).toInt(), codigo_retorno);
    }

    void edtemissaoEnter() {
        if (emissao_->isReadOnly()) {
            return;
        }
        // A valid date is kept, with its time; an empty or unreadable one is replaced by today's
        // date without a time, which leEmissao then reads as midnight.
        if (!leEmissao()) {
            emissao_->setText(ui::formataData(relogio().date()));
        }
        emissao_->selectAll();
    }

    // "dd/mm/yyyy hh:mm:ss", or a date alone (at midnight).
    std::optional<QDateTime> leEmissao() const {
        const QString t = emissao_->text().trimmed();
        const QDateTime completa = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (completa.isValid()) {
            return completa;
        }
        // Only the full ten characters of dd/mm/yyyy count as a date alone. Shorter forms, or a
        // date followed by an incomplete time, give no value, and the save refuses them.
        if (t.size() == 10) {
            if (const std::optional<QDate> d = ui::leData(t)) {
                return QDateTime(*d, QTime(0, 0));
            }
        }
        return std::nullopt;
    }

    // Locks the stored record being changed; another station holding it stops the change.
    void bloqueia_registro_serie_d() {
        // A new record has no stored row to hold, so inserting goes on without a lock.
        if (modo_ != Modo::Alteracao || cds_.isEmpty()) {
            return;
        }
        // Changing and saving both come through here, so the window may still hold the lock from
        // the first time; it is let go before being taken again.
        trava_.libera();
        try {
            forms::TravaRegistro::Chaves chaves;
            chaves.emplace_back("EMPRESA", cds_.fieldByName("EMPRESA").value());
            chaves.emplace_back("SERIE_NOTA_FISCAL", cds_.fieldByName("SERIE_NOTA_FISCAL").value());
            chaves.emplace_back("NUMERO_NOTA_FISCAL",
                                cds_.fieldByName("NUMERO_NOTA_FISCAL").value());
            chaves.emplace_back("NUMERO", cds_.fieldByName("NUMERO").value());
            trava_.trava(kTabela.toStdString(), chaves);
        } catch (const db::Error&) {
            // When the lock is refused the pending changes are dropped too, and the error goes on
            // to the caller, so neither btnalterarClick nor btngravarClick continues past this
            // call.
            trava_.libera();
            descartaAlteracoes();
            numero_->setFocus();
            throw;
        }
    }

    void btnalterarClick() {
        abreRegistro(nota_.serie, nota_.numero);
        if (!nota_.achou || cds_.isEmpty()) {
            mostra_mensagem(kNome + QStringLiteral(" não Informado ou Inexistente. Verifique..."));
            numero_nf_->setFocus();
            return;
        }
        mostraExistente();
        const QString status = cds_.fieldByName("STATUS").asString();
        // The status is read before the lock is taken. If another station finalises the record in
        // between, confere_status_gravado still stops the later save, because the stored status no
        // longer matches the one read here.
        if (status == kFinalizado) {
            mostra_mensagem(
                QStringLiteral("Nota Fiscal com Status \"") + status +
                QStringLiteral("\". Somente é Possível Alterar as Notas Fiscais com o Status \"") +
                kPendente + QStringLiteral("\""));
            numero_->setFocus();
            throw Abort();
        }
        bloqueia_registro_serie_d();
        editaveis(true);
        alterar_->setEnabled(false);
        gravar_->setEnabled(true);
        numero_->setFocus();
    }

    // Never returns normally: it always ends by throwing Abort. The save relies on this when it
    // uses the issue date after the check without testing it again.
    void falha(QWidget* campo, const QString& texto) {
        mostra_mensagem(texto);
        campo->setFocus();
        throw Abort();
    }

    void btngravarClick() {
        // An empty text is passed when no NF-e is loaded, so a number that is typed but was not
        // found counts as not informed.
        if (verifica_campo_nao_informado(nota_.achou ? numero_nf_->text() : QString(),
                                         QStringLiteral("Número da Nota Fiscal"))) {
            numero_nf_->setFocus();
            throw Abort();
        }
        const std::optional<QDateTime> emissao = leEmissao();
        if (!emissao) {
            falha(emissao_, QStringLiteral("Data de Emissão da ") + kNome +
                                QStringLiteral(" não Informado ou Inválido. Verifique..."));
        }
        if (verifica_campo_nao_informado(numero_->text(), QStringLiteral("Número da ") + kNome)) {
            numero_->setFocus();
            throw Abort();
        }
        if (verifica_campo_nao_informado(bloco_->text(),
                                         QStringLiteral("Número do Bloco da Nota Fiscal"))) {
            bloco_->setFocus();
            throw Abort();
        }
        // A record just appended is still being inserted and takes values directly. After a
        // refused save, or when a stored record is opened for change, the dataset is only browsing
        // and has to enter edit first.
        if (cds_.state() == db::ClientDataSet::State::Browse) {
            cds_.edit();
        }
        // The key comes from the loaded NF-e and not from the fields, because the series text can
        // be changed without a new load.
        cds_.fieldByName("SERIE_NOTA_FISCAL").setValue(db::Value(nota_.serie));
        cds_.fieldByName("NUMERO_NOTA_FISCAL").setValue(db::Value(nota_.numero));
        cds_.fieldByName("NUMERO").setValue(db::Value(numero_->text().toInt()));
        cds_.fieldByName("EMISSAO").setValue(db::Value(*emissao));
        cds_.fieldByName("NUMERO_BLOCO").setValue(db::Value(bloco_->text().toInt()));
        if (cds_.fieldByName("STATUS").isNull()) {
            cds_.fieldByName("STATUS").setValue(db::Value(kPendente));
        }
        cds_.post();
        if (!verifica_senha_prevencao(modo_ == Modo::Insercao)) {
            return;
        }
        // Another station holding the record refuses the save; ours is let go before writing.
        bloqueia_registro_serie_d();
        trava_.libera();
        // Taken from the dataset and not from modo_: a record whose first save was refused is
        // still an insert, and it goes through the numbering again.
        const bool novo = cds_.updateStatus() == db::UpdateStatus::Inserted;
        bool gravou = false;
        try {
            itens_auditoria_ = {};
            gravou =
                novo ? salva_alteracoes(dm->Firebird, {&cds_}, RepeticaoGravacao{.numerado = &cds_})
                     : salva_alteracoes(dm->Firebird, cds_);
        } catch (const RegistroExistente& r) {
            mostra_mensagem(QStringLiteral("A Nota Fiscal ") + QString::number(nota_.numero) +
                            QStringLiteral(" Série ") + QString::number(nota_.serie) +
                            QStringLiteral(" já possui a ") + kNome + QStringLiteral(" Nº ") +
                            QString::number(r.numero) + QStringLiteral(". Verifique..."));
            // The rejected new record is given up, and the one that already exists for this NF-e
            // is loaded in its place.
            carregaNota(nota_.serie, nota_.numero);
            return;
        } catch (const RegistroAlterado& r) {
            avisaAlterado(r.numero);
            return;
        } catch (const NumeroExistente& r) {
            mostra_mensagem(QStringLiteral("A ") + kNome + QStringLiteral(" Nº ") +
                            QString::number(r.numero) +
                            QStringLiteral(" já está Cadastrada. Verifique..."));
            numero_->setFocus();
            return;
        }
        // A record that was not stored cannot be finalised: it stays on screen to be corrected.
        if (!gravou) {
            return;
        }
        // Reads the record back so that finalising starts from what was stored, including a number
        // changed during the save. Answering no leaves it "Pendente"; saving it again later brings
        // the question back.
        abreRegistro(nota_.serie, nota_.numero);
        if (!cds_.isEmpty() && cds_.fieldByName("STATUS").asString() == kPendente &&
            mostra_confirmacao(
                QStringLiteral("Deseja Finalizar o Lançamento da Nota Fiscal (Série D-1) ?"))) {
            finaliza_nota_serie_d();
        }
        btnlimparClick();
    }

    // Inside the save: one D-1 record per NF-e, and the number shown unless another station
    // stored the one the window proposed first (then the next free one).
    void numeraNaGravacao(db::Provider& p, db::DeltaRecord& d) {
        db::Transaction* tx = p.connection().openTransaction();
        const int numero = d.newValue("NUMERO").isNull() ? 0 : d.newValue("NUMERO").asInteger();
        if (const int outro = registro_da_nota(tx, d.newValue("SERIE_NOTA_FISCAL").asInteger(),
                                               d.newValue("NUMERO_NOTA_FISCAL").asInteger())) {
            throw RegistroExistente{outro};
        }
        int n = numero;
        // Suppose the window proposed 42. If 42 is free it is kept. If another station stored it
        // meanwhile, the record takes the next one, say 43. If the user typed 50 over the proposal
        // and 50 exists, the save is refused. An empty or zero number takes the next free one.
        if (numero <= 0 || numero_existe(tx, numero)) {
            if (numero > 0 && numero != proposto_) {
                throw NumeroExistente{numero};
            }
            n = proximo_numero_serie_d(tx);
        }
        d.setNewValue("NUMERO", db::Value(n));
        numero_documento = n;
    }

    // The record's change and the stock of every product line commit together, or nothing does.
    bool gravaComEstoque(double sinal) {
        // The list is read once and used for both the audit entries and the stock update, so the
        // two describe the same lines. The caller must already have posted the status change or
        // deleted the record in cds_, since this method only saves it.
        const std::vector<ItemEstoque> itens = itens_nota_fiscal(nota_.serie, nota_.numero);
        itens_auditoria_ = {};
        for (const ItemEstoque& i : itens) {
            // The five lists run in parallel, one entry per line in each. The value has nothing to
            // show for a stock movement but still gets an empty entry, or the lists would fall out
            // of step.
            itens_auditoria_.seq << QString::number(i.seq);
            itens_auditoria_.produto << QString::number(i.produto);
            itens_auditoria_.quantidade << ui::formataNumero(i.quantidade, 3);
            itens_auditoria_.valor << QString();
            itens_auditoria_.operacao << (sinal < 0 ? QStringLiteral("Saída de Estoque")
                                                    : QStringLiteral("Retorno ao Estoque"));
        }
        EtapasGravacao etapas;
        // The step captures the local items and sign by reference, so it may run only during the
        // salva_alteracoes call below. An error in it abandons the record's change as well, which
        // keeps status and stock in agreement.
        etapas.antesConfirmar = [&] {
            movimenta_estoque(dm->Firebird.defaultTransaction(), itens, sinal);
        };
        try {
            const bool gravou =
                salva_alteracoes(dm->Firebird, {&cds_}, RepeticaoGravacao{1}, etapas);
            itens_auditoria_ = {};
            return gravou;
        } catch (const db::Error& e) {
            // The entries are emptied on this path too, or a later save from this window could
            // write stock lines for a movement that did not happen.
            itens_auditoria_ = {};
            descartaAlteracoes();
            trata_erro_banco(e, &dm->Firebird, QStringLiteral("CAD_PRODUTO"));
            return false;
        } catch (const RegistroAlterado& r) {
            itens_auditoria_ = {};
            avisaAlterado(r.numero);
            return false;
        }
    }

    void avisaAlterado(int numero) {
        // The pending change was built on a status that is no longer stored, so trying it again
        // would fail the same check. It is dropped before the message is shown.
        descartaAlteracoes();
        mostra_mensagem(
            QStringLiteral("A ") + kNome + QStringLiteral(" Nº ") + QString::number(numero) +
            QStringLiteral(" foi Alterada ou Excluída por outro Usuário do Sistema. Verifique..."));
    }

    void finaliza_nota_serie_d() {
        // Works on the record btngravarClick has just read back. If the save fails, the posted
        // "Finalizado" is discarded with it and the stored record stays "Pendente".
        cds_.edit();
        cds_.fieldByName("STATUS").setValue(db::Value(kFinalizado));
        cds_.post();
        gravaComEstoque(-1);
    }

    void btnexcluirClick() {
        // The record is read again so that the decision on stock rests on its current status and
        // not on what the window showed earlier.
        abreRegistro(nota_.serie, nota_.numero);
        if (!nota_.achou || cds_.isEmpty()) {
            mostra_aviso_exclusao_invalida(kNome);
            btnlimparClick();
            return;
        }
        if (confirma_exclusao(QStringLiteral("Desejas Realmente Excluir a ") + kNome, nota_.nome)) {
            // Must be read before deleteRecord, after which this is no longer the current record.
            // Only a finalised invoice took stock, so only that one gives it back; returning stock
            // for a pending one would add goods that never left.
            const bool finalizado = cds_.fieldByName("STATUS").asString() == kFinalizado;
            cds_.deleteRecord();
            if (finalizado) {
                gravaComEstoque(1);
            } else {
                salva_alteracoes(dm->Firebird, cds_);
            }
        }
        btnlimparClick();
    }

    // cds_ works through a pointer to provider_, and members are destroyed in reverse order of
    // declaration. Keeping the provider first means it outlives the dataset.
    db::Provider provider_;
    db::ClientDataSet cds_;
    forms::TravaRegistro trava_;
    // The NF-e on screen. Saving, finalising and deleting take their keys from here, so it has to
    // be replaced whenever another NF-e is shown.
    NotaFiscal nota_;
    Modo modo_ = Modo::Insercao;
    int proposto_ = 0;  // the number the window offered the new record
    // Passes the stock lines from gravaComEstoque to the provider's callback, which writes them
    // with the history.
    ItensAlterados itens_auditoria_;
    // Set by montaTela and not before, so nothing may touch them earlier in the constructor. Qt
    // deletes them with the window, their parent.
    QLineEdit *serie_nf_, *numero_nf_, *total_, *cliente_, *nome_cliente_, *emissao_nf_, *endereco_,
        *serie_, *numero_, *emissao_, *bloco_;
    QLabel* status_;
    QPushButton *gravar_, *alterar_, *excluir_;
};

}  // namespace nota_serie_d

// Makes the window available under its key. The factory builds a new one at each opening and hands
// its ownership to the caller, so no state passes from one opening to the next through the window
// itself.
void registra_nota_fiscal_venda_serie_d() {
    registerScreen(
        nota_serie_d::kTela, nota_serie_d::kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<nota_serie_d::Tfrmmov_nota_fiscal_venda_serie_d>(pai);
        });
}

}  // namespace zx::relatorios_vendas
