/*
 * Edits a CT-e's correction letter: the header, the grid of corrections and the CT-e they belong
 * to, held in cte_. Choosing a CT-e goes through escolheConhecimento, which loads cte_ and clears
 * the window for a letter under it; opening a stored letter goes the other way, the header's
 * afterOpen reloading cte_. After a save, aposGravar opens the letter again and, if it is pending,
 * calls gera_carta_correcao. Lookups answer through globals such as codigo_retorno, which are
 * reset before each call. Checks that refuse show a message and throw Abort.
 */
#include "transport/umov_carta_correcao_cte.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/movimento.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "transport/impressao_carta_correcao_cte.h"
#include "transport/rotinas_transporte.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::transporte {
namespace {

const QString kTelaCartaCorrecaoCte = QStringLiteral("frmmov_carta_correcao_cte");
const QString kTituloCartaCorrecaoCte =
    QStringLiteral("Emissão da Carta de Correção Eletrônica do CTe");
// The one status in which a letter may be changed, deleted or passed on after a save. It is
// compared as exact text with the stored column, so rewording it would shut out the letters
// already stored.
const QString kStatusCartaCtePendente = QStringLiteral("CCE Pendente");
const QString kItemCartaCorrecaoCte = QStringLiteral("Carta de Correção Eletrônica");

// The recipient joins the header only for the deletion's question; it is never written.
const char* const kSqlCabecalhoCartaCorrecaoCte = R"sql(SELECT C.*, T.NOME_DESTINATARIO
  FROM MOV_CARTA_CORRECAO_CTE C
  LEFT OUTER JOIN MOV_CONHECIMENTO_TRANSPORTE T ON (T.EMPRESA = C.EMPRESA
   AND T.SERIE = C.SERIE AND T.NUMERO = C.NUMERO)
 WHERE C.EMPRESA = :EMPRESA AND C.SERIE = :SERIE AND C.NUMERO = :NUMERO AND C.SEQ = :SEQ)sql";

// The outer join keeps a correction whose field is no longer registered, with a null description.
// ITEM gives the rows their order.
const char* const kSqlCorrecoesCartaCte = R"sql(SELECT I.EMPRESA, I.SERIE, I.NUMERO, I.SEQ, I.ITEM,
       I.CAMPO_CORRECAO, C.DESCRICAO DESCRICAO_CAMPO_CORRECAO, I.VALOR_CORRECAO
  FROM MOV_IT_CARTA_CORRECAO_CTE I
  LEFT OUTER JOIN CAD_CAMPOS_CARTA_CORRECAO_CTE C ON (C.CADASTRO = I.CAMPO_CORRECAO)
 WHERE I.EMPRESA = :EMPRESA AND I.SERIE = :SERIE AND I.NUMERO = :NUMERO AND I.SEQ = :SEQ
 ORDER BY I.ITEM)sql";

// Positions of the columns in g.colunas: the grid's key handling compares against them, so both
// must keep the same order.
enum ColunaCarta { ColCartaCodigo = 0, ColCartaDescricao = 1, ColCartaValor = 2 };

// Makes a captioned box that is bound to no dataset: mostraConhecimento() fills it by hand. A
// read-only box takes no focus, so Tab and the mouse pass it by.
QLineEdit* caixa_carta_cte(QWidget* pai, QBoxLayout* onde, const char* nome, const QString& rotulo,
                           int largura, bool leitura) {
    auto* v = new QVBoxLayout;
    auto* l = new QLabel(rotulo, pai);
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setFixedWidth(largura);
    e->setReadOnly(leitura);
    if (leitura) {
        e->setFocusPolicy(Qt::NoFocus);
    }
    l->setBuddy(e);
    v->addWidget(l);
    v->addWidget(e);
    onde->addLayout(v);
    return e;
}

// Null, blank and non-numeric text all give 0, which the callers treat as no field chosen; " 12 "
// gives 12.
int codigo_campo_carta(const db::Field& f) {
    return f.isNull() ? 0 : f.asString().trimmed().toInt();
}

}  // namespace

// Runs in the constructor's initialiser list, before the base class exists, so it must not touch
// the window's state.
forms::DeclaracaoJanelaMovimento Tfrmmov_carta_correcao_cte::declara() {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaCartaCorrecaoCte;
    d.registro.tabela = "MOV_CARTA_CORRECAO_CTE";
    // The sequence is numbered per CT-e: highest of the CT-e's letters + 1, taken in the save.
    d.registro.chave = {"EMPRESA", "SERIE", "NUMERO", "SEQ"};
    d.registro.sql_cabecalho = kSqlCabecalhoCartaCorrecaoCte;
    d.registro.detalhes = {"MOV_IT_CARTA_CORRECAO_CTE"};
    // The detail queries pair with the detail tables by position; this one is the detalhe(0) used
    // throughout the window.
    d.registro.sql_detalhes = {kSqlCorrecoesCartaCte};
    d.titulo = kTituloCartaCorrecaoCte;
    d.rotulo_numero = QStringLiteral("Seq");
    d.item = kItemCartaCorrecaoCte;
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que a Carta de Correção Eletrônica não foi Salva.\r\r"
        "Deseja Realmente Sair da Tela e Desfazer a Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados da Carta de Correção Eletrônica foram Alterados.\r\r"
        "Deseja Realmente Sair da Tela e Desfazer as Alterações ?");
    // Opened from the menu only: a number left by another window is not its own.
    d.abre_documento_entregue = false;

    forms::DeclaracaoGradeMovimento g;
    g.nome = QStringLiteral("dbcarta_correcao_cte");
    g.colunas = {
        {"CAMPO_CORRECAO", QStringLiteral("Código")},
        {"DESCRICAO_CAMPO_CORRECAO", QStringLiteral("Descrição do Campo da Correção"), {}, true},
        {"VALOR_CORRECAO", QStringLiteral("Valor Corrigido")}};
    g.numeracao = "ITEM";
    // The description is shown, never typed: entering it goes on to the value.
    g.salto = [](int c) { return c == ColCartaDescricao ? ColCartaValor : c; };
    g.pergunta_exclusao = [](db::ClientDataSet&) {
        return QStringLiteral("Confirma a exclusão permanente do Item da Carta de Correção ?");
    };
    d.grades = {g};
    return d;
}

// The widgets come before the data handlers, because a header opened with a row makes its handler
// write into the CT-e's boxes.
Tfrmmov_carta_correcao_cte::Tfrmmov_carta_correcao_cte(QWidget* pai)
    : forms::JanelaMovimento(declara(), pai) {
    setObjectName(kTelaCartaCorrecaoCte);
    carrega_dados_sessao();
    montaTela();
    ligaDados();
}

Tfrmmov_carta_correcao_cte::~Tfrmmov_carta_correcao_cte() {
    // The family's closing still works the datasets: none of this window's handlers may run then.
    cabecalho().afterOpen = nullptr;
    db::ClientDataSet& l = registro().detalhe(0);
    l.afterOpen = nullptr;
    l.beforePost = nullptr;
    l.afterPost = nullptr;
}

void Tfrmmov_carta_correcao_cte::montaTela() {
    resize(860, 560);
    QVBoxLayout* janela = layoutJanela();

    // Series and number of the CT-e first; the letter's sequence and date on the family's line.
    auto* linhaCte = new QHBoxLayout;
    auto* edtserie =
        caixa_carta_cte(this, linhaCte, "edtserie", QStringLiteral("Série NF"), 50, false);
    edtnumero_cte_ =
        caixa_carta_cte(this, linhaCte, "edtnumero_cte", QStringLiteral("Número"), 80, false);
    auto* sbnumero = botaoConsulta(QStringLiteral("sbconsulta_cte"));
    auto* col = new QVBoxLayout;
    col->addWidget(sbnumero, 0, Qt::AlignBottom);
    linhaCte->addLayout(col);
    linhaCte->addStretch();
    // Taking position 0 pushes the family's lines down by one; the recipient's line further below
    // is inserted at 2 with this shift counted in.
    janela->insertLayout(0, linhaCte);
    connect(sbnumero, &QToolButton::clicked, this,
            [this] { executa([this] { consultaCarta(); }); });
    // The filter catches two events of this box: leaving it, which loads the CT-e typed, and F4,
    // which opens the lookup.
    edtnumero_cte_->installEventFilter(this);

    auto* sbconsulta = botaoConsulta(QStringLiteral("sbconsulta"));
    layoutNumero()->insertWidget(2, sbconsulta);
    liga_consulta_numero_movimento(*this, sbconsulta, [this] { consultaCarta(); });
    // Counted after the button went in, so the position is right: with five items the dates go in
    // at 4 and the stretch moves to 5.
    const int fim = layoutNumero()->count() - 1;  // before the stretch
    auto* datas = new QHBoxLayout;
    formulario().adiciona(ui::edit("edtemissao", QStringLiteral("Emissão CC-e"), "EMISSAO", 90)
                              .comFormato({{}, {}, QStringLiteral("##/##/####")}),
                          datas);
    formulario().adiciona(ui::edit("edtstatus", QStringLiteral("Status"), "STATUS", 130).negrito(),
                          datas);
    layoutNumero()->insertLayout(fim, datas);
    exibicoes_movimento(*this, {"edtstatus"});
    if (auto* status = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtstatus")))) {
        status->setAlignment(Qt::AlignRight);
    }

    auto* linhaDestino = new QHBoxLayout;
    edtcliente_ =
        caixa_carta_cte(this, linhaDestino, "edtcliente", QStringLiteral("Cliente"), 70, true);
    edtnome_cliente_ = caixa_carta_cte(this, linhaDestino, "edtnome_cliente",
                                       QStringLiteral("Razão Social / Nome do Cliente"), 280, true);
    edtendereco_ =
        caixa_carta_cte(this, linhaDestino, "edtendereco", QStringLiteral("Endereço"), 200, true);
    edtemissao_nf_ = caixa_carta_cte(this, linhaDestino, "edtemissao_nf",
                                     QStringLiteral("Emissão NF"), 80, true);
    edttotal_ = caixa_carta_cte(this, linhaDestino, "edttotal", QStringLiteral("Total"), 90, true);
    edttotal_->setAlignment(Qt::AlignRight);
    linhaDestino->addStretch();
    janela->insertLayout(2, linhaDestino);

    btnexcluir_ = botao("btnexcluir", QStringLiteral("Excluir"));
    layoutBotoes()->insertWidget(2, btnexcluir_);
    connect(btnexcluir_, &QPushButton::clicked, this,
            [this] { executa([this] { btnexcluirClick(); }); });
    btnimprimir_ = botao("btnimprimir", QStringLiteral("Imprimir / Email"));
    // Position 4 counts the delete button inserted just before; swapping the two insertions would
    // change the order of the buttons.
    layoutBotoes()->insertWidget(4, btnimprimir_);
    connect(btnimprimir_, &QPushButton::clicked, this, [this] {
        executa([this] {
            // The letter shown: each number as typed, "0" in front so that an empty one is 0.
            const auto mostrado = [this](const char* nome) {
                const auto* e = qobject_cast<QLineEdit*>(campo(QString::fromLatin1(nome)));
                return e ? (QStringLiteral("0") + e->text().trimmed()).toInt() : 0;
            };
            imprime_carta_correcao_cte(empresa_atual, mostrado("edtserie"),
                                       mostrado("edtnumero_cte"), mostrado("edtnumero"), this);
        });
    });

    liga_teclas_consulta_movimento(*this);

    QWidget* seq = campo(QStringLiteral("edtnumero"));
    QWidget* emissao = campo(QStringLiteral("edtemissao"));
    // Each call places the second widget right after the first, so the chain is built from front
    // to back: series, number, sequence, date, corrections.
    setTabOrder(edtserie, edtnumero_cte_);
    setTabOrder(edtnumero_cte_, seq);
    setTabOrder(seq, emissao);
    setTabOrder(emissao, tabela(0));
}

// Hooks this window into the header, the corrections and the grid's keys. Each handler already set
// is captured and still called: the dataset ones run it first, the key handler last, for keys not
// used here. Assigning without that capture would cut the family's own handling off.
void Tfrmmov_carta_correcao_cte::ligaDados() {
    db::ClientDataSet& c = cabecalho();
    // A stored letter opened (typed sequence, previous or next) shows its own CT-e.
    c.afterOpen = [this, antes = c.afterOpen](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        // An opening that finds no letter leaves cte_ alone, so a CT-e just chosen survives it.
        if (!ds.isEmpty()) {
            const Conhecimento lido = le_conhecimento(ds.fieldByName("SERIE").asInteger(),
                                                      ds.fieldByName("NUMERO").asInteger());
            if (lido.achou) {
                cte_ = lido;
            }
            mostraConhecimento();
        }
    };

    db::ClientDataSet& l = registro().detalhe(0);
    // Fields are made again at each opening: the handlers follow them.
    const auto liga = [this, &l] {
        l.fieldByName("CAMPO_CORRECAO").onChange = [this](db::Field& f) { campoDigitado(f); };
        // Typed text becomes upper case at once; beforePost does the same for values that reach
        // the field by another way.
        l.fieldByName("VALOR_CORRECAO").onSetText = [](db::Field& f, const QString& t) {
            f.setValue(db::Value(t.toUpper()));
        };
    };
    l.afterOpen = [liga, antes = l.afterOpen](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        liga();
    };
    // A dataset already open has had its afterOpen, so its present fields are wired here.
    if (l.active()) {
        liga();
    }
    l.beforePost = [antes = l.beforePost](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        db::Field& v = ds.fieldByName("VALOR_CORRECAO");
        // A null value stays null and is not turned into an empty text.
        if (!v.isNull()) {
            v.setValue(db::Value(v.asString().toUpper()));
        }
    };
    // A correction without a field is none.
    l.afterPost = [antes = l.afterPost](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        // The row is deleted after its post, not refused before it, so no message appears. A code
        // that campoDigitado did not find was cleared there, and its row goes this way too.
        if (codigo_campo_carta(ds.fieldByName("CAMPO_CORRECAO")) == 0) {
            ds.deleteRecord();
        }
    };

    // Returning true means the key is used up; whatever is not handled here goes to the previous
    // handler. The Enter case needs a row still being inserted with neither code nor description,
    // so Enter on a filled row keeps its usual effect.
    grade(0).tecla = [this, antes = grade(0).tecla](int k, Qt::KeyboardModifiers m) {
        db::ClientDataSet& ds = registro().detalhe(0);
        const int coluna = tabela(0)->currentIndex().column();
        if (m == Qt::NoModifier && coluna == ColCartaValor &&
            (k == Qt::Key_Return || k == Qt::Key_Enter) &&
            ds.state() == db::ClientDataSet::State::Insert &&
            codigo_campo_carta(ds.fieldByName("CAMPO_CORRECAO")) == 0 &&
            ds.fieldByName("DESCRICAO_CAMPO_CORRECAO").asString().trimmed().isEmpty()) {
            // Enter on the empty last row ends the corrections.
            ds.cancel();
            campo(QStringLiteral("btngravar"))->setFocus();
            return true;
        }
        // F4 the field lookup (only while the letter is typed), F3 the fields' registration.
        if (m == Qt::NoModifier && coluna == ColCartaCodigo &&
            (k == Qt::Key_F4 || k == Qt::Key_F3)) {
            // F4 is used up even when the letter is not being edited; it just opens nothing then.
            if (k == Qt::Key_F3) {
                abreTela(QStringLiteral("frmcad_campos_carta_correcao_cte"), this);
            } else if (emEdicao()) {
                consultaCampo();
            }
            restaura_tela(dm->Firebird, *this);
            return true;
        }
        // Left would land on the description, and the grid's salto sends that column on to the
        // value again: without this jump the code could not be reached with Left.
        if (m == Qt::NoModifier && coluna == ColCartaValor && k == Qt::Key_Left) {
            grade(0).vaiParaColuna(ColCartaCodigo);
            return true;
        }
        return antes ? antes(k, m) : false;
    };
}

// Reads a CT-e of the current company. The result carries the series asked for even when no row
// exists, so callers must test achou before trusting the rest.
Tfrmmov_carta_correcao_cte::Conhecimento Tfrmmov_carta_correcao_cte::le_conhecimento(int serie,
                                                                                     int numero) {
    db::Statement st(dm->Firebird,
                     R"sql(SELECT SERIE, NUMERO, EMISSAO, DESTINATARIO, NOME_DESTINATARIO,
       ENDERECO_DESTINATARIO, TOTAL, IDENTIFICACAO_ARQUIVO_XML_CTE
  FROM MOV_CONHECIMENTO_TRANSPORTE
 WHERE EMPRESA = :EMPRESA AND SERIE = :SERIE AND NUMERO = :NUMERO)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("SERIE") = serie;
    st.param("NUMERO") = numero;
    st.execute();
    Conhecimento c;
    c.serie = serie;
    if (st.next()) {
        // Fields are read by their position in the SELECT (1 is NUMERO, 6 is TOTAL), so reordering
        // its columns means renumbering these lines. A null total becomes 0.
        c.achou = true;
        c.numero = st.field(1).asInteger();
        c.emissao = st.field(2).asDate();
        c.destinatario = st.field(3).isNull() ? QString() : st.field(3).asString();
        c.nome = st.field(4).asString();
        c.endereco = st.field(5).asString();
        c.total = st.field(6).isNull() ? 0.0 : st.field(6).asDouble();
        c.identificacao = st.field(7).asString().trimmed();
    }
    st.close();
    return c;
}

// Copies cte_ into the boxes. When no CT-e was found the series still shows, while number, date
// and total are left blank instead of showing zeros. The modified marks go down so that
// numeroConhecimentoExit() does not take this filling for typing.
void Tfrmmov_carta_correcao_cte::mostraConhecimento() {
    if (auto* serie = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtserie")))) {
        serie->setText(QString::number(cte_.serie));
        serie->setModified(false);
    }
    edtnumero_cte_->setText(cte_.achou ? QString::number(cte_.numero) : QString());
    edtnumero_cte_->setModified(false);
    edtcliente_->setText(cte_.destinatario);
    edtnome_cliente_->setText(cte_.nome);
    edtendereco_->setText(cte_.endereco);
    edtemissao_nf_->setText(cte_.achou ? ui::formataData(cte_.emissao) : QString());
    edttotal_->setText(cte_.achou ? ui::formataNumero(cte_.total, QStringLiteral(",0.00"))
                                  : QString());
}

// Gives the first three of the four key parts; the sequence is not among them. CT-e 250 of series
// 1 in company 1 gives 1, 1, 250, and without a CT-e the number is 0.
std::vector<db::Value> Tfrmmov_carta_correcao_cte::chaveInicial() const {
    return {db::Value(empresa_atual), db::Value(cte_.serie),
            db::Value(cte_.achou ? cte_.numero : 0)};
}

// mantemConhecimento_ is up only while escolheConhecimento() clears the window, which is how the
// two cases with a CT-e are told apart.
QWidget* Tfrmmov_carta_correcao_cte::primeiroCampo() const {
    // A CT-e just chosen: its sequence next; a letter of a chosen CT-e: its date.
    if (!cte_.achou) {
        return edtnumero_cte_;
    }
    return campo(mantemConhecimento_ ? QStringLiteral("edtnumero") : QStringLiteral("edtemissao"));
}

// A plain clearing forgets the CT-e and goes back to the company's series; one made by
// escolheConhecimento() keeps the CT-e it has just loaded. The boxes are filled last, once cte_ is
// settled.
void Tfrmmov_carta_correcao_cte::antesLimpar() {
    if (!mantemConhecimento_) {
        cte_ = Conhecimento{};
        cte_.serie = coluna_empresa_transporte("SERIE_CTE").toInt();
    }
    btnexcluir_->setEnabled(permite_excluir_tela);
    mostraConhecimento();
}

void Tfrmmov_carta_correcao_cte::novoRegistro() {
    db::ClientDataSet& c = cabecalho();
    c.fieldByName("EMISSAO").setValue(QDateTime::currentDateTime());
    c.fieldByName("STATUS").setValue(kStatusCartaCtePendente);
}

// Starts over under the given CT-e. If it does not exist, the window is cleared in the plain way
// and no CT-e stays chosen.
void Tfrmmov_carta_correcao_cte::escolheConhecimento(int serie, int numero) {
    const Conhecimento lido = le_conhecimento(serie, numero);
    if (!lido.achou) {
        btnlimparClick();
        return;
    }
    // cte_ and the flag are set before the clearing, because antesLimpar() reads both during it.
    cte_ = lido;
    mantemConhecimento_ = true;
    try {
        btnlimparClick();
    } catch (...) {
        // A flag left up after a failure would make the next plain clearing keep the old CT-e.
        mantemConhecimento_ = false;
        throw;
    }
    mantemConhecimento_ = false;
}

// Acts only on typing: passing through the box with Tab changes nothing.
void Tfrmmov_carta_correcao_cte::numeroConhecimentoExit() {
    auto* serie = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtserie")));
    if (!edtnumero_cte_->isModified() && !serie->isModified()) {
        return;
    }
    const int s = serie->text().trimmed().toInt();
    const int n = edtnumero_cte_->text().trimmed().toInt();
    // The marks go down before the CT-e is loaded, so an exit raised again meanwhile returns at
    // the first test.
    edtnumero_cte_->setModified(false);
    serie->setModified(false);
    // Retyping the number already loaded must not clear the window: 250 typed over 250 would
    // otherwise throw away the corrections being entered.
    if (cte_.achou && s == cte_.serie && n == cte_.numero) {
        return;
    }
    escolheConhecimento(s, n);
}

// Opens the lookup of letters and goes on with the CT-e of the one chosen. The return code is
// zeroed first, so closing the lookup without a choice is told from a number left by an earlier
// one.
void Tfrmmov_carta_correcao_cte::consultaCarta() {
    texto_retorno = edtnumero_cte_->text().trimmed();
    codigo_retorno = 0;
    filtro_relatorio.clear();
    serie_documento.clear();
    abreTela(QStringLiteral("frmcons_carta_correcao_cte"), this);
    restaura_tela(dm->Firebird, *this);
    if (codigo_retorno < 1) {
        return;
    }
    // The CT-e of the letter chosen: the series it hands back, not the window's.
    escolheConhecimento(serie_documento.trimmed().toInt(), codigo_retorno);
}

// Stops the save by throwing Abort after the message, with the focus on the box to be corrected.
void Tfrmmov_carta_correcao_cte::valida() {
    if (!cte_.achou) {
        mostra_mensagem(QStringLiteral(
            "Nº do Conhecimento de Transporte não Informado ou Inexistente. Verifique..."));
        edtnumero_cte_->setFocus();
        throw Abort();
    }
    const db::Field& emissao = cabecalho().fieldByName("EMISSAO");
    const auto* edt = qobject_cast<QLineEdit*>(campo(QStringLiteral("edtemissao")));
    const std::optional<QDate> digitada = edt ? ui::leData(edt->text().trimmed()) : std::nullopt;
    // Both the field and the text on screen must hold a date: if the box shows something
    // unreadable, the save is refused even when the field still has an earlier valid date.
    if (emissao.isNull() || !emissao.asDate().isValid() || !digitada || !digitada->isValid()) {
        mostra_mensagem(
            QStringLiteral("Data de Emissão da Carta de Correção Eletrônica não Informado ou "
                           "Inválido. Verifique..."));
        focaCampo(QStringLiteral("edtemissao"));
        throw Abort();
    }
}

// Shared by the refusals to change and to delete, which differ only in acao. The text names the
// status found and then the only one accepted, "CCE Pendente", both in quotes.
QString Tfrmmov_carta_correcao_cte::mensagemStatus(const QString& status,
                                                   const QString& acao) const {
    const QChar aspas = QLatin1Char('"');
    return kItemCartaCorrecaoCte + QStringLiteral(" com Status ") + aspas + status + aspas +
           QStringLiteral(". Somente é Possível ") + acao + QLatin1Char(' ') +
           kItemCartaCorrecaoCte + QStringLiteral(" com o Status ") + aspas +
           kStatusCartaCtePendente + aspas;
}

void Tfrmmov_carta_correcao_cte::podeAlterar() {
    const QString status = texto_campo_transporte(cabecalho().fieldByName("STATUS"));
    if (status != kStatusCartaCtePendente) {
        mostra_mensagem(mensagemStatus(status, QStringLiteral("Alterar")));
        focaCampo(QStringLiteral("edtnumero"));
        throw Abort();
    }
}

// Opens the stored letter again before deciding, so that the status tested is the one in the
// database now and not the one read when the letter was first shown. The tests before it keep an
// unsaved letter from being opened. A pending letter, and any case that fails these tests, goes on
// to exclui_gravado with its question.
void Tfrmmov_carta_correcao_cte::btnexcluirClick() {
    const int seq = registro().numero();
    if (seq > 0 && registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado &&
        cte_.achou &&
        registro().abre({db::Value(empresa_atual), db::Value(cte_.serie), db::Value(cte_.numero),
                         db::Value(seq)})) {
        const QString status = texto_campo_transporte(cabecalho().fieldByName("STATUS"));
        if (status != kStatusCartaCtePendente) {
            // The window shows the row just read before the message, so the status on screen
            // agrees with the one the message names.
            mostraGravado();
            mostra_mensagem(mensagemStatus(status, QStringLiteral("Excluir")));
            return;
        }
    }
    exclui_gravado(QStringLiteral("Desejas Realmente Excluir a Carta de Correção Eletrônica"),
                   "NOME_DESTINATARIO", kItemCartaCorrecaoCte);
}

void Tfrmmov_carta_correcao_cte::aposGravar() {
    // The letter goes on under the key it was stored with (its sequence may have been taken
    // again inside the save).
    db::ClientDataSet& c = cabecalho();
    // The status and the key are copied out first, because opening the letter again replaces the
    // header's row they come from.
    const bool pendente =
        texto_campo_transporte(c.fieldByName("STATUS")) == kStatusCartaCtePendente;
    const std::vector<db::Value> chave{
        c.fieldByName("EMPRESA").value(), c.fieldByName("SERIE").value(),
        c.fieldByName("NUMERO").value(), c.fieldByName("SEQ").value()};
    // If the letter cannot be opened again, nothing is generated from it.
    if (!registro().abre(chave)) {
        return;
    }
    mostraGravado();
    if (pendente) {
        gera_carta_correcao();
    }
}

// Completes a row from the field code: a registered code brings its description, an unknown one
// clears code, description and value together, so that no value stays behind without its field.
void Tfrmmov_carta_correcao_cte::campoDigitado(db::Field& f) {
    // Changing f in here can raise this same handler again; the flag makes that inner call return
    // at once.
    if (preenchendo_) {
        return;
    }
    preenchendo_ = true;
    // Lowers the flag on every way out, a failed query included; otherwise later codes would no
    // longer be looked up.
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{preenchendo_};
    db::ClientDataSet& l = registro().detalhe(0);
    db::Statement st(
        dm->Firebird,
        "SELECT DESCRICAO FROM CAD_CAMPOS_CARTA_CORRECAO_CTE WHERE CADASTRO = :CADASTRO");
    st.param("CADASTRO") = codigo_campo_carta(f);
    st.execute();
    if (st.next()) {
        l.fieldByName("DESCRICAO_CAMPO_CORRECAO").setValue(st.field(0));
    } else {
        f.clear();
        l.fieldByName("DESCRICAO_CAMPO_CORRECAO").clear();
        l.fieldByName("VALOR_CORRECAO").clear();
    }
    st.close();
}

// Puts the field chosen in the lookup into the current row; a lookup closed without a choice
// leaves the row as it was.
void Tfrmmov_carta_correcao_cte::consultaCampo() {
    texto_retorno.clear();
    codigo_retorno = 0;
    filtro_relatorio.clear();
    origem_dados = QStringLiteral("Servidor");
    abreTela(QStringLiteral("frmcons_campos_carta_correcao_cte"), this);
    if (codigo_retorno < 1) {
        return;
    }
    db::ClientDataSet& l = registro().detalhe(0);
    // A row already being typed is used as it is. Otherwise the current row is put into editing,
    // or a first one is appended when there are no corrections yet.
    if (l.state() != db::ClientDataSet::State::Edit &&
        l.state() != db::ClientDataSet::State::Insert) {
        if (l.isEmpty()) {
            l.append();
        } else {
            l.edit();
        }
    }
    // Setting the code raises its onChange, so campoDigitado() fills the description and nothing
    // more is needed here.
    l.fieldByName("CAMPO_CORRECAO").setValue(db::Value(codigo_retorno));
}

// Leaving the box is handled and then still passed on, since the box itself must see its loss of
// focus; F4 is used up here and goes no further.
bool Tfrmmov_carta_correcao_cte::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == edtnumero_cte_) {
        if (evento->type() == QEvent::FocusOut) {
            const auto razao = static_cast<QFocusEvent*>(evento)->reason();
            // Only a move to another control of this window is an exit (not a lookup opening).
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason &&
                isVisible()) {
                executa([this] { numeroConhecimentoExit(); });
            }
        } else if (evento->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(evento);
            if (k->key() == Qt::Key_F4 && k->modifiers() == Qt::NoModifier) {
                executa([this] { consultaCarta(); });
                return true;
            }
        }
    }
    return forms::JanelaMovimento::eventFilter(alvo, evento);
}

std::unique_ptr<QDialog> cria_tela_carta_correcao_cte(QWidget* pai) {
    return std::make_unique<Tfrmmov_carta_correcao_cte>(pai);
}

void registra_tela_carta_correcao_cte() {
    registerScreen(kTelaCartaCorrecaoCte, kTituloCartaCorrecaoCte, cria_tela_carta_correcao_cte);
}

}  // namespace zx::transporte
