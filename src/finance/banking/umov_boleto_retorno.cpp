/*
 * Reads a bank's payment return file, matches its payments to open receivable titles and settles
 * them on request. Importing runs from btnabrirClick through importa, which identifies the bank
 * and the account and hands the payment records to inclui_boleto_retornado; that method puts a
 * title in listados_ or adds a line to one of the message texts. Settling runs from
 * btnbaixarClick, which gives the listed titles one by one to baixa_boleto. The list may be old by
 * then, so baixa_boleto reads the title again under a lock and commits or rolls back on its own.
 * consultas_ and consultas_baixa_ point to objects on the caller's stack and are valid only while
 * those loops run.
 */
#include "finance/banking/umov_boleto_retorno.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/receivables/aviso_extrato.h"
#include "platform/db/distributed_transaction.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/formato.h"
#include "platform/ui/message_driver.h"
#include "sales/botao_janela.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>
#include <set>
#include <tuple>

namespace zx::bancario {

namespace {

// Both the window's object name and the key it is registered under, so the two uses have to stay
// equal.
const QString kTelaBoletoRetorno = QStringLiteral("frmmov_boleto_retorno");
const QString kTituloBoletoRetorno = QStringLiteral("Arquivo de Retorno da Remessa dos Boletos Bancários");
const QString kAbortaRetorno = QStringLiteral(" A Importação será Abortada.");

// The texts are joined to other text as they stand, so the blanks and the dash inside them are the
// separators: code 237 is shown as "237 - BRADESCO". They hold UTF-8 and are converted with
// fromUtf8 where they are used.
struct BancoRetornoTexto {
    const char* banco;
    const char* nome;   // after the code in "Banco ==>"
    const char* frase;  // in the account messages
};
constexpr BancoRetornoTexto kBancosRetorno[] = {
    {"001", " - BANCO DO BRASIL", "   do Banco do Brasil  "},
    {"085", " - CECRED", "   da CECRED  "},
    {"104", " - CAIXA", "   da Caixa  "},
    {"237", " - BRADESCO", "   do Bradesco  "},
    {"341", " - BANCO ITAU", "   do Banco Itau  "},
};

// Compares the code as text, so "001" matches and "1" does not. A code that is not in the table
// gets the first row, so there is a row to return in every case; the table is static and the
// reference stays valid.
const BancoRetornoTexto& textos_banco_retorno(const QString& banco) {
    for (const BancoRetornoTexto& b : kBancosRetorno) {
        if (banco == QLatin1String(b.banco)) {
            return b;
        }
    }
    return kBancosRetorno[0];
}

// "0" followed by the text reads as an integer.
bool numerico_retorno(const QString& t) {
    // The "0" in front makes an empty text pass as zero, so callers test for emptiness first. It
    // also turns a sign into an error: "-5" becomes "0-5" and fails, as do "12A" and a number too
    // large for 64 bits.
    bool ok = false;
    (QStringLiteral("0") + t).toLongLong(&ok);
    return ok;
}

// Reads in base ten, so leading zeros change nothing: "0730" gives 730. An empty text and a text
// that is not a number both give 0; a caller that has to tell these from a real zero asks
// numerico_retorno first.
qint64 inteiro_cabecalho(const QString& t) {
    return (QStringLiteral("0") + t.trimmed()).toLongLong();
}

QString dinheiro_retorno(double v) {
    return ui::formataNumero(v, QStringLiteral(",0.00"));
}

// The progress window goes away before any message and on any error.
class ProgressoRetorno {
public:
    explicit ProgressoRetorno(const QString& texto) { inicia_barra_progresso(0, texto); }
    ~ProgressoRetorno() { finaliza(); }
    // A copy would carry its own ativo_ flag and close the same progress window a second time.
    ProgressoRetorno(const ProgressoRetorno&) = delete;
    ProgressoRetorno& operator=(const ProgressoRetorno&) = delete;
    // May be called more than once: the flag is lowered on the first call, so an explicit call
    // followed by the destructor closes the window once.
    void finaliza() {
        if (ativo_) {
            ativo_ = false;
            finaliza_barra_progresso();
        }
    }

private:
    bool ativo_ = true;
};

// The order is that of the texts built in mostra_lista, sixteen in both. The grid takes its column
// count from this array, so a column added or moved here must be added or moved there too.
constexpr const char* kColunasRetorno[] = {"Doc.",       "Código",   "Número",    "Parc.",    "Emissão",
                                           "Vencimento", "Valor",    "Nome do Cliente", "Nº Boleto",
                                           "Data Pagto", "Valor Pago", "Despesas", "Juros",    "Desconto",
                                           "Outros Créditos", "Valor Creditado"};

// The boleto number is looked up together with the account that issued it. The outer join keeps a
// title whose customer has no register row, with the name left null. More than one row may come
// back, which inclui_boleto_retornado treats as an undecided payment.
constexpr const char* kTituloBoleto = R"sql(SELECT R.CAIXA, R.DOCUMENTO, R.CLIENTE, R.NUMERO, R.SERIE, R.PARCELA,
       R.EMISSAO, R.VENCIMENTO, R.VALOR, R.SALDO, R.NUMERO_DOCUMENTO_BOLETO, R.CONTA_BOLETO_BANCARIO,
       P.NOME
  FROM MOV_CONTAS_RECEBER R
  LEFT OUTER JOIN CAD_PESSOA P ON P.CADASTRO = R.CLIENTE
 WHERE R.EMPRESA = :EMPRESA AND R.NUMERO_DOCUMENTO_BOLETO = :BOLETO_NUMERO
   AND R.CONTA_BOLETO_BANCARIO = :BOLETO_CONTA)sql";

// A title another save holds is waited for as long as every save waits for its rows; a save
// that ended meanwhile has the title read again, a few times at most.
constexpr int kEsperaTitulo = RepeticaoGravacao{}.espera;
// Limits the recursion of baixa_boleto: a lock conflict is tried again only while the attempt
// number is below this one.
constexpr int kTentativasBaixa = 5;

// The columns compared are the ones baixa_boleto writes when it settles. Date and value are among
// them, so a second payment of the same boleto on another day, or of another amount, is not taken
// for a repetition.
constexpr const char* kRetornoProcessado = R"sql(SELECT COUNT(*) FROM MOV_BOLETO_RETORNO
 WHERE EMPRESA = :EMPRESA AND CONTA_BOLETO_BANCARIO = :CONTA AND NUMERO_DOCUMENTO_BOLETO = :BOLETO
   AND OCORRENCIA = :OCORRENCIA AND DATA_PAGAMENTO = :DATA AND VALOR_PAGO = :VALOR)sql";

// The value as the unique key keeps it: two decimals, exact.
db::Value valor_chave_retorno(double v) {
    // Rounds to whole cents and gives the scale apart: 150.37 becomes 15037 with exponent -2. A
    // double bound as it is could miss the stored value by a tiny fraction and make a processed
    // payment look new.
    return db::Value::decimal(static_cast<std::int64_t>(std::llround(v * 100)), -2);
}

// Runs on whichever prepared statement it is given, and so inside that statement's transaction.
// The import asks first, to build the list; baixa_boleto asks again with the title locked, since
// the first answer may have aged. The statement is closed before returning so that it can be
// executed for the next record.
bool retorno_processado(db::Statement& st, int conta, qint64 boleto, const QString& ocorrencia, const QDate& data,
                        double valor) {
    st.param("EMPRESA") = empresa_atual;
    st.param("CONTA") = conta;
    st.param("BOLETO") = static_cast<std::int64_t>(boleto);
    st.param("OCORRENCIA") = ocorrencia;
    st.param("DATA") = data;
    st.param("VALOR") = valor_chave_retorno(valor);
    st.execute();
    const bool achou = st.next() && st.field(0).asInteger() > 0;
    st.close();
    return achou;
}

// The payment form of the return's settlements: the company's cash form. While the company
// controls cash flow the database posts a settlement to its account only for a form whose
// "Tipo da Baixa" is "Financeiro": with any other the money would reach no account and nothing
// would say so, so the settlement is refused before anything is written, naming the setting.
struct FormaBaixaRetorno {
    int forma = 0;  // 0: none
    QString recusa;  // empty when the settlement may go on
};

// The left join separates two cases that would otherwise look alike: a company with no form set,
// where the number is null or zero, and a company whose form number has no register row, where the
// number is there but the joined key is null.
FormaBaixaRetorno forma_baixa_retorno() {
    db::Statement st(dm->Firebird, R"sql(SELECT E.FORMA_PAGAMENTO_DINHEIRO, F.CADASTRO, F.DESCRICAO, F.TIPO_BAIXA
  FROM CAD_EMPRESA E
  LEFT JOIN CAD_FORMA_PAGAMENTO F ON F.EMPRESA = E.CADASTRO AND F.CADASTRO = E.FORMA_PAGAMENTO_DINHEIRO
 WHERE E.CADASTRO = :EMPRESA)sql");
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    FormaBaixaRetorno f;
    bool cadastrada = false;
    QString descricao, tipo;
    if (st.next()) {
        f.forma = st.field(0).isNull() ? 0 : st.field(0).asInteger();
        cadastrada = !st.field(1).isNull();
        descricao = st.field(2).asString().trimmed();
        tipo = st.field(3).asString().trimmed();
    }
    st.close();
    // Without cash-flow control the form is not checked. It is returned as found, even as 0, and
    // the settlement is then stored without a form.
    if (!controla_fluxo_caixa()) {
        return f;
    }
    const QString configuracao = QStringLiteral(
        "A Baixa dos Boletos pelo Retorno usa a Forma de Pagamento com Dinheiro da Empresa (\"Forma Pagto\" "
        "na página \" Financeiro \" das Configurações do Sistema, menu 1.13.6)");
    // The tests run from the most basic lack to the most specific one, and the first that applies
    // words the refusal. With form 7 set, a missing register row gives "Forma de Pagamento 7, não
    // Cadastrada"; a row of another type gives its description and type, with a blank type shown
    // as "não Informado".
    QString falta;
    if (f.forma <= 0) {
        falta = QStringLiteral(", que não está Informada");
    } else if (!cadastrada) {
        falta = QStringLiteral(", que Informa a Forma de Pagamento %1, não Cadastrada").arg(f.forma);
    } else if (tipo != QLatin1String("Financeiro")) {
        falta = QStringLiteral(", que Informa a Forma de Pagamento %1 - %2, com o \"Tipo da Baixa\" %3")
                    .arg(f.forma)
                    .arg(descricao, tipo.isEmpty() ? QStringLiteral("não Informado") : u'"' + tipo + u'"');
    } else {
        return f;
    }
    f.recusa = configuracao + falta +
               QStringLiteral(".\r\rSem ela os Recebimentos não são Lançados no Extrato da Conta: Informe uma Forma "
                              "de Pagamento com o \"Tipo da Baixa\" \"Financeiro\" (menu 5.1.7 - Forma de Pagamento) "
                              "e Baixe Novamente.\r\rNenhum Título foi Baixado.");
    return f;
}

// Queues the audit row of a title's change under this window's screen.
void audita_titulo_retorno(const Tfrmmov_boleto_retorno::BoletoListado& b, double saldo, double liquido) {
    // The queued lines are shared with the rest of the program, so they are emptied first;
    // otherwise lines left from an earlier title would go into this one's audit row.
    limpa_linhas_historico();
    int n = 0;
    // Numbers the lines through the captured counter, so the order of the calls below is the order
    // of the lines in the audit row.
    const auto linha = [&n](const char* campo, const QString& valor) {
        registra_linha_historico(++n, QString::fromLatin1(campo), valor);
    };
    linha("CAIXA", b.caixa);
    linha("DOCUMENTO", b.documento);
    linha("CLIENTE", QString::number(b.cliente));
    linha("NUMERO", QString::number(b.numero));
    linha("SERIE", b.serie);
    linha("PARCELA", QString::number(b.parcela));
    // Format 'f' writes no thousands separator, so the replacement meets a single dot: 1234.5 is
    // recorded as "1234,50".
    linha("SALDO", QString::number(saldo, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    linha("SALDO_LIQUIDO", QString::number(liquido, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    linha("ULTIMA_DATA_PAGAMENTO", ui::formataData(b.data_pagamento));
    grava_historico_sistema(QStringLiteral("MOV_CONTAS_RECEBER"), 0);
}

QLabel* rotulo_retorno(QWidget* pai, const char* nome) {
    auto* l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    return l;
}

// A field that importa fills and the user only reads: it refuses typing and is left out of the tab
// order.
QLineEdit* leitura_retorno(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

}  // namespace

// The import's lookups, prepared once for the whole file.
struct Tfrmmov_boleto_retorno::ConsultasImportacao {
    // Both statements are tied to the import's transaction, which must therefore be declared
    // before this object and outlive it.
    explicit ConsultasImportacao(db::Transaction& tx)
        : titulo(dm->Firebird, kTituloBoleto, &tx), processado(dm->Firebird, kRetornoProcessado, &tx) {}
    db::Statement titulo;
    db::Statement processado;
};

Tfrmmov_boleto_retorno::Tfrmmov_boleto_retorno(QWidget* pai) : ui::Janela(pai) {
    setObjectName(kTelaBoletoRetorno);
    setWindowTitle(kTituloBoletoRetorno);
    titulo_tela_atual = kTituloBoletoRetorno;
    carrega_dados_sessao();

    auto* linha_arquivo = new QHBoxLayout;
    linha_arquivo->addWidget(new QLabel(QStringLiteral("Selecione o Arquivo de Retorno da Remessa dos Boletos Bancários"), this));
    edtarquivo_ = new QLineEdit(this);
    edtarquivo_->setObjectName(QStringLiteral("edtarquivo"));
    linha_arquivo->addWidget(edtarquivo_, 1);
    linha_arquivo->addWidget(botao_janela(this, "btnprocurar", QStringLiteral("..."), [this] { escolhe_arquivo(); }));

    auto* gbconta = new QGroupBox(QStringLiteral(" Informações da Conta Bancária "), this);
    gbconta->setObjectName(QStringLiteral("gbconta"));
    auto* lc = new QGridLayout(gbconta);
    lblbanco_ = rotulo_retorno(gbconta, "lblbanco");
    lblagencia_ = rotulo_retorno(gbconta, "lblagencia");
    lblconta_ = rotulo_retorno(gbconta, "lblconta");
    lc->addWidget(new QLabel(QStringLiteral("Banco ==>"), gbconta), 0, 0);
    lc->addWidget(lblbanco_, 0, 1);
    lc->addWidget(new QLabel(QStringLiteral("Agência ==>"), gbconta), 1, 0);
    lc->addWidget(lblagencia_, 1, 1);
    lc->addWidget(new QLabel(QStringLiteral("Nº da Conta ==>"), gbconta), 2, 0);
    lc->addWidget(lblconta_, 2, 1);
    edtconta_baixa_ = leitura_retorno(gbconta, "edtconta_baixa");
    edtdescricao_conta_ = leitura_retorno(gbconta, "edtdescricao_conta_baixa");
    lc->addWidget(new QLabel(QStringLiteral("Conta Baixa"), gbconta), 3, 0);
    lc->addWidget(edtconta_baixa_, 3, 1);
    lc->addWidget(new QLabel(QStringLiteral("Descrição da Conta de Baixa dos Títulos"), gbconta), 4, 0);
    lc->addWidget(edtdescricao_conta_, 4, 1);
    lblpremissa_ = rotulo_retorno(gbconta, "lblpremissa");
    lblpremissa_->setWordWrap(true);
    lc->addWidget(lblpremissa_, 5, 0, 1, 2);

    // The grid starts without rows; mostra_lista sets their number from the list.
    grade_ = new QTableWidget(0, static_cast<int>(std::size(kColunasRetorno)), this);
    grade_->setObjectName(QStringLiteral("dbgrid"));
    QStringList cabecalhos;
    for (const char* c : kColunasRetorno) {
        cabecalhos << QString::fromUtf8(c);
    }
    grade_->setHorizontalHeaderLabels(cabecalhos);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* linha_total = new QHBoxLayout;
    linha_total->addStretch();
    linha_total->addWidget(new QLabel(QStringLiteral("Total dos Boletos ==>"), this));
    lbltotal_ = rotulo_retorno(this, "lbltotal");
    linha_total->addWidget(lbltotal_);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(botao_janela(this, "btnabrir", QStringLiteral("Importar"), [this] { btnabrirClick(); }));
    botoes->addWidget(botao_janela(this, "btnbaixar", QStringLiteral("Baixar"), [this] { btnbaixarClick(); }));
    botoes->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); }));
    botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));

    auto* l = new QVBoxLayout(this);
    l->addLayout(linha_arquivo);
    l->addWidget(gbconta);
    l->addWidget(grade_, 1);
    l->addLayout(linha_total);
    l->addLayout(botoes);

    // Comes last because FormShow, passed as the callback, clears and focuses widgets that must
    // already exist.
    exige_privilegio_tela(dm->Firebird, *this, [this] { FormShow(); });
}

void Tfrmmov_boleto_retorno::FormShow() {
    btnlimparClick();
}

void Tfrmmov_boleto_retorno::keyPressEvent(QKeyEvent* e) {
    ui::Janela::keyPressEvent(e);
}

// An empty choice leaves the path already typed untouched.
void Tfrmmov_boleto_retorno::escolhe_arquivo() {
    const QString escolhido = ui::messageDriver().chooseFile(QStringLiteral("Arquivo de Retorno (*.*)|*.*"));
    if (!escolhido.isEmpty()) {
        edtarquivo_->setText(escolhido);
    }
}

// Brings the window back to its opening state, and is used when it opens, by the button and after
// a settlement. The bank, the account and the list go together, so no account stays behind without
// its titles. The message texts are not touched here because importa empties them before it fills
// them.
void Tfrmmov_boleto_retorno::btnlimparClick() {
    listados_.clear();
    mostra_lista();
    lblbanco_->clear();
    lblagencia_->clear();
    lblconta_->clear();
    edtconta_baixa_->clear();
    edtdescricao_conta_->clear();
    lbltotal_->clear();
    lblpremissa_->clear();
    edtarquivo_->clear();
    banco_.clear();
    conta_baixa_ = 0;
    contas_104_.clear();
    total_ = 0;
    edtarquivo_->setFocus();
}

void Tfrmmov_boleto_retorno::mostra_lista() {
    // The row count is set before the cells, because the grid has no place for an item outside its
    // current rows. Setting it to the size of the list also removes rows of a longer previous
    // list.
    grade_->setRowCount(static_cast<int>(listados_.size()));
    int i = 0;
    for (const BoletoListado& b : listados_) {
        // Same order as kColunasRetorno, as the position in this list is the column number.
        const QStringList textos{b.documento,
                                 QString::number(b.cliente),
                                 QString::number(b.numero),
                                 QString::number(b.parcela),
                                 ui::formataData(b.emissao),
                                 ui::formataData(b.vencimento),
                                 dinheiro_retorno(b.valor),
                                 b.nome_cliente.left(70),
                                 QString::number(b.numero_boleto),
                                 ui::formataData(b.data_pagamento),
                                 dinheiro_retorno(b.valor_pago),
                                 dinheiro_retorno(b.despesas),
                                 dinheiro_retorno(b.juros),
                                 dinheiro_retorno(b.desconto),
                                 dinheiro_retorno(b.outros_creditos),
                                 dinheiro_retorno(b.valor_creditado)};
        for (int c = 0; c < textos.size(); ++c) {
            // The grid takes ownership of the item and deletes the one it replaces.
            grade_->setItem(i, c, new QTableWidgetItem(textos[c]));
        }
        ++i;
    }
}

void Tfrmmov_boleto_retorno::btnabrirClick() {
    try {
        importa();
    } catch (const db::Error& e) {
        // The object this pointed to lived on importa's stack and is gone once the exception gets
        // here. The list is emptied as well, so that a half-read file cannot be settled.
        consultas_ = nullptr;
        listados_.clear();
        mostra_lista();
        grava_log_erro(QString::fromStdString(e.what()));
        mostra_erro(e);
    }
}

// Goes from the cheapest check to the dearest: the path, the file, the bank, the header fields,
// the records and then the account in the database. A check that fails shows its message and
// returns before banco_, conta_baixa_ and contas_104_ are set, so a refused file leaves nothing to
// settle.
void Tfrmmov_boleto_retorno::importa() {
    descarta_historico_pendente();
    QString nome = edtarquivo_->text().trimmed();
    // A path pasted with its quotation marks is accepted. The two ends are handled apart, so a
    // mark at one end only is removed too.
    if (nome.startsWith(QLatin1Char('"'))) {
        nome.remove(0, 1);
    }
    if (nome.endsWith(QLatin1Char('"'))) {
        nome.chop(1);
    }
    if (nome.isEmpty()) {
        mostra_mensagem(QStringLiteral("Arquivo de Retorno da Remessa dos Boletos não Informado. Verifique..."));
        edtarquivo_->setFocus();
        return;
    }
    // isFile is false for a folder as well as for a path that does not exist, so both stop here.
    if (!QFileInfo(nome).isFile()) {
        mostra_mensagem(QStringLiteral("O Sistema Não Conseguiu Localizar o Arquivo de Retorno dos Boletos no Diretório:\r\r") + nome);
        edtarquivo_->setFocus();
        return;
    }
    // A new import replaces the last one whole, even when it stops at a check.
    listados_.clear();
    mostra_lista();
    for (QLabel* l : {lbltotal_, lblbanco_, lblagencia_, lblconta_, lblpremissa_}) {
        l->clear();
    }
    edtconta_baixa_->clear();
    edtdescricao_conta_->clear();
    banco_.clear();
    conta_baixa_ = 0;
    contas_104_.clear();
    QStringList linhas;
    try {
        linhas = linhas_arquivo_banco(nome);
    } catch (const ErroBoleto& e) {
        mostra_mensagem(e.mensagem());
        return;
    }
    // value(0) gives an empty text when the file has no lines, where direct indexing would go out
    // of range.
    const QString banco = banco_arquivo_retorno(linhas.value(0));
    if (banco.isEmpty()) {
        mostra_mensagem(QStringLiteral("Arquivo de Retorno da Remessa dos Boletos Bancários Inválido. Verifique...\r\r") +
                        motivo_banco_nao_lido(linhas.value(0)));
        return;
    }
    const CabecalhoRetorno c = le_cabecalho_retorno(banco, linhas);
    struct Checagem {
        QString valor;
        const char* nome;
    };
    // The fields checked are the ones that later choose the account: bank 104 is recognised by its
    // agreement number, the other banks by the account number. The remaining one is not demanded,
    // since nothing is matched on it.
    std::vector<Checagem> checagens{{c.banco, "o Código do Banco"}, {c.agencia, "a Agência Bancária"}};
    if (banco == QLatin1String("104")) {
        checagens.push_back({c.convenio, "o Nº do Convênio"});
    } else {
        checagens.push_back({c.conta, "o Nº da Conta Bancária"});
    }
    for (const Checagem& k : checagens) {
        // Emptiness has to be tested before the digits: numerico_retorno puts a "0" in front and
        // would accept an empty field.
        if (k.valor.trimmed().isEmpty()) {
            mostra_mensagem(QStringLiteral("O Sistema não Conseguiu Ler ") + QString::fromUtf8(k.nome) +
                            QStringLiteral(" do Arquivo de Retorno.") + kAbortaRetorno);
            return;
        }
        if (!numerico_retorno(k.valor)) {
            mostra_mensagem(QStringLiteral("O Sistema Encontrou Problemas ao Ler ") + QString::fromUtf8(k.nome) +
                            QStringLiteral(" do Arquivo de Retorno.") + kAbortaRetorno);
            return;
        }
    }

    // The whole file is read before anything is listed: a broken line refuses it.
    ArquivoRetorno arquivo;
    arquivo.cabecalho = c;
    if (const QString erro = le_registros_retorno(banco, linhas, arquivo); !erro.isEmpty()) {
        mostra_mensagem(erro);
        return;
    }

    const BancoRetornoTexto& textos = textos_banco_retorno(banco);
    lblbanco_->setText(c.banco + QString::fromUtf8(textos.nome));
    const qint64 agencia = inteiro_cabecalho(c.agencia);
    lblagencia_->setText(QString::number(agencia) + QStringLiteral(" - ") + c.digito_agencia);

    // Every account of the bank, compared here: an account typed with other characters in its
    // agency or number is only not this one, never a failed conversion.
    db::Transaction tx(dm->Firebird);
    // The account query and both title lookups share this transaction, and the commit after the
    // loop ends it. It is separate from the connection's default transaction, which the settlement
    // uses.
    tx.start();
    // COALESCE keeps accounts whose INATIVO is null, because null compared with '2' is neither
    // true nor false and would drop the row. The ordering puts the current company first and keeps
    // the accounts of one company together; the loop below depends on both.
    db::Statement st(dm->Firebird,
                     "SELECT C.EMPRESA, C.CADASTRO, C.DESCRICAO, C.AGENCIA, C.NUMERO_CONTA, C.DIGITO_NUMERO_CONTA,"
                     " C.NUMERO_CONVENIO_BOLETO FROM CAD_CONTA C WHERE C.BANCO = :BANCO"
                     " AND COALESCE(C.INATIVO, '') <> '2'"
                     " ORDER BY CASE WHEN C.EMPRESA = :EMPRESA THEN 0 ELSE 1 END, C.EMPRESA, C.CADASTRO",
                     &tx);
    st.param("BANCO") = static_cast<int>(inteiro_cabecalho(c.banco));
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    const qint64 numero_cabecalho = inteiro_cabecalho(c.conta);
    const qint64 convenio = inteiro_cabecalho(c.convenio);
    // Leading zeros are the bank's way of printing the number: "0730" is agency 730 for every
    // bank, as it always was for 085.
    const auto mesmo_numero = [](const QString& texto, qint64 numero) {
        // "0730" and "730" both match agency 730. A blank field is refused on its own account,
        // because it would convert to 0 and match a header number of zero; "12-3" fails the
        // numeric test and simply does not match.
        const QString t = texto.trimmed();
        return !t.isEmpty() && numerico_retorno(t) && inteiro_cabecalho(t) == numero;
    };
    int empresa_conta = 0;
    QList<int> contas;
    QString descricao, numero_conta, digito_conta;
    while (st.next()) {
        if (!mesmo_numero(st.fieldByName("AGENCIA").asString(), agencia)) {
            continue;
        }
        if (banco == QLatin1String("104") ? st.fieldByName("NUMERO_CONVENIO_BOLETO").asInt64() != convenio
                                          : !mesmo_numero(st.fieldByName("NUMERO_CONTA").asString(), numero_cabecalho)) {
            continue;
        }
        const int empresa = st.fieldByName("EMPRESA").asInteger();
        // The first company with a match wins, and the loop ends at the first match of another
        // one. If company 2 is current and companies 1 and 2 both hold the account, the order is
        // 2, 1: the account of 2 is taken and the loop stops at 1.
        if (empresa_conta != 0 && empresa != empresa_conta) {
            break;
        }
        empresa_conta = empresa;
        contas << st.fieldByName("CADASTRO").asInteger();
        // Description, number and digit are overwritten at each match, so they end as those of the
        // last account, the same one conta_baixa_ takes from contas.last().
        descricao = st.fieldByName("DESCRICAO").asString();
        numero_conta = st.fieldByName("NUMERO_CONTA").asString();
        digito_conta = st.fieldByName("DIGITO_NUMERO_CONTA").asString();
    }
    st.close();
    // For bank 104 the number shown comes from the matched register row, since the header was
    // matched by agreement. When nothing matched that text is empty, and the label shows 0.
    const QString conta_texto = banco == QLatin1String("104") ? numero_conta : c.conta;
    const QString digito_texto = banco == QLatin1String("104") ? digito_conta : c.digito_conta;
    lblconta_->setText(QString::number(inteiro_cabecalho(conta_texto)) + QStringLiteral(" - ") + digito_texto);
    const QString abertura = QStringLiteral("A Agência Bancária   ") + c.agencia + QStringLiteral(" - ") +
                             c.digito_agencia + QStringLiteral("   Nº da Conta   ") +
                             (banco == QLatin1String("104") ? QStringLiteral("(Convênio ") + c.convenio + QStringLiteral(")")
                                                            : c.conta + QStringLiteral(" - ") + c.digito_conta) +
                             QString::fromUtf8(textos.frase);
    if (contas.isEmpty()) {
        mostra_mensagem(abertura + QStringLiteral("Não foi Encontrado no Sistema.\r\rA Importação será Abortada."));
        return;
    }
    // The current company sorts first, so another company here means the current one has no
    // matching account.
    if (empresa_conta != empresa_atual) {
        mostra_mensagem(abertura + QStringLiteral("Não está Configurada\rpara a Empresa  ") +
                        dm->qryempresa.fieldByName("NOME").asString() +
                        QStringLiteral("\r\rA Importação será Abortada."));
        return;
    }
    banco_ = banco;
    arquivo_ = QFileInfo(nome).fileName();
    conta_baixa_ = contas.last();
    // Bank 104 may have several accounts under one agreement, and a title may belong to any of
    // them. With matches 4 and 9, conta_baixa_ is 9 but titles are looked for in both; for another
    // bank they would be looked for in 9 alone.
    contas_104_ = banco == QLatin1String("104") ? contas : QList<int>{conta_baixa_};
    edtconta_baixa_->setText(QString::number(conta_baixa_));
    edtdescricao_conta_->setText(descricao);
    lblpremissa_->setText(premissa_valor_pago(banco));

    ProgressoRetorno progresso(QStringLiteral("Filtrando os Títulos. Aguarde..."));
    total_ = 0;
    baixados_.clear();
    nao_encontrados_.clear();
    outras_ocorrencias_.clear();
    ConsultasImportacao consultas(tx);
    consultas_ = &consultas;
    // Payments already met in this file. Nothing is written during the import, so the database
    // lookup cannot notice the same payment printed on two lines; this set does. The value is kept
    // in whole cents, so equal amounts compare equal without relying on doubles.
    std::set<std::tuple<qint64, QString, QDate, qint64>> lidos;
    for (const RegistroRetorno& r : arquivo.registros) {
        const QString linha = QStringLiteral("Linha %1 - ").arg(r.linha);
        // A record that is not a payment is only reported, with its reason when the file gives
        // one; it never reaches the list.
        if (!r.liquidacao()) {
            QString texto = linha + QStringLiteral("Boleto Nº ") + QString::number(r.numero_boleto) +
                            QStringLiteral("  -  ") + r.ocorrencia + QStringLiteral(" - ") +
                            (r.texto_ocorrencia.isEmpty() ? QStringLiteral("Ocorrência não Identificada") : r.texto_ocorrencia);
            if (!r.motivo.isEmpty()) {
                texto += QStringLiteral("  -  ") + r.motivo;
            }
            outras_ocorrencias_ += texto + QLatin1Char('\r');
            continue;
        }
        // Number, value and date are all part of the key a payment is recorded under, so a record
        // lacking one of them cannot be matched or recorded. The negated comparison also catches a
        // value that is not a number.
        if (r.numero_boleto <= 0 || !(r.valor_pago > 0) || !r.data_pagamento.isValid()) {
            continue;
        }
        const auto chave = std::make_tuple(r.numero_boleto, r.ocorrencia, r.data_pagamento,
                                           static_cast<qint64>(std::llround(r.valor_pago * 100)));
        if (!lidos.insert(chave).second) {
            baixados_ += linha + QStringLiteral("Boleto Nº ") + QString::number(r.numero_boleto) +
                         QStringLiteral(" já processado\r");
            continue;
        }
        inclui_boleto_retornado(r);
    }
    // Cleared before the local object it points to is destroyed at the end of this method.
    consultas_ = nullptr;
    tx.commit();
    lbltotal_->setText(ui::formataNumero(total_, QStringLiteral("0.00")));
    mostra_lista();
    // The destructor would close the window only when the method ends, which is after the messages
    // below.
    progresso.finaliza();
    if (!outras_ocorrencias_.isEmpty()) {
        mostra_mensagem(QStringLiteral("Existem Ocorrências no Arquivo de Retorno da Remessa que não são Pagamentos Conforme Abaixo: \r\r") +
                        outras_ocorrencias_);
    }
    if (!baixados_.isEmpty()) {
        mostra_mensagem(QStringLiteral("Existem Boletos no Arquivo de Retorno da Remessa que já foram Baixados no Sistema Conforme Abaixo: \r\r") +
                        baixados_ + QStringLiteral("\r\rOs Boletos Acima não serão Importados."));
    }
    if (!nao_encontrados_.isEmpty()) {
        mostra_mensagem(QStringLiteral("Existem Boletos no Arquivo de Retorno da Remessa que Não foram Encontrados no Sistema Conforme Abaixo: \r\r") +
                        nao_encontrados_ + QStringLiteral("\r\rOs Boletos Acima não serão Importados."));
    }
}

// Sends one payment to one of three places: nao_encontrados_ when no title or more than one
// carries the number, baixados_ when it was processed before or the title has no balance,
// listados_ otherwise. Only this last path adds to total_.
void Tfrmmov_boleto_retorno::inclui_boleto_retornado(const RegistroRetorno& r) {
    const QString linha = QStringLiteral("Linha %1 - ").arg(r.linha);
    // Titles of every account sharing the header (bank 104), each settled on its own account.
    std::vector<BoletoListado> achados;
    // Runs parallel to achados: the balance at an index belongs to the title at the same index.
    std::vector<double> saldos;
    // A number past the column's range (a SIGCB own number of 15 digits) is no boleto of ours.
    const bool no_alcance = r.numero_boleto <= std::numeric_limits<int>::max();
    // A number out of range goes through an empty list of accounts, so no query is made and the
    // record falls into the not-found message below.
    for (int conta : no_alcance ? contas_104_ : QList<int>{}) {
        db::Statement& st = consultas_->titulo;
        st.param("EMPRESA") = empresa_atual;
        st.param("BOLETO_NUMERO") = static_cast<std::int64_t>(r.numero_boleto);
        st.param("BOLETO_CONTA") = conta;
        st.execute();
        while (st.next()) {
            BoletoListado b;
            b.caixa = st.fieldByName("CAIXA").asString();
            b.documento = st.fieldByName("DOCUMENTO").asString();
            b.cliente = st.fieldByName("CLIENTE").asInteger();
            b.numero = st.fieldByName("NUMERO").asInteger();
            b.serie = st.fieldByName("SERIE").asString();
            b.parcela = st.fieldByName("PARCELA").asInteger();
            b.emissao = st.fieldByName("EMISSAO").asDate();
            b.vencimento = st.fieldByName("VENCIMENTO").asDate();
            b.valor = st.fieldByName("VALOR").asDouble();
            b.nome_cliente = st.fieldByName("NOME").asString();
            b.numero_boleto = st.fieldByName("NUMERO_DOCUMENTO_BOLETO").asInt64();
            b.conta_boleto = st.fieldByName("CONTA_BOLETO_BANCARIO").asInteger();
            achados.push_back(b);
            saldos.push_back(st.fieldByName("SALDO").asDouble());
        }
        // Closed before the next account, which executes the same prepared statement with another
        // value.
        st.close();
    }
    if (achados.empty()) {
        nao_encontrados_ += linha + r.documento +
                            (banco_ == QLatin1String("001") ? QStringLiteral("  R$  ") + dinheiro_retorno(r.valor_pago)
                                                             : QStringLiteral("  ") + r.sacado) +
                            QLatin1Char('\r');
        return;
    }
    if (achados.size() > 1) {
        // Which title the bank paid cannot be told: neither is settled.
        nao_encontrados_ += linha + QStringLiteral("Boleto Nº ") + QString::number(r.numero_boleto) +
                            QStringLiteral(" consta em %1 títulos do sistema e não será baixado").arg(achados.size()) +
                            QLatin1Char('\r');
        return;
    }
    BoletoListado b = achados.front();
    // Asked with the title's own account, the one baixa_boleto records the payment under; for bank
    // 104 it can differ from conta_baixa_. This comes before the balance test because a title paid
    // in part still has a balance, and the same payment must not be listed for it twice.
    if (retorno_processado(consultas_->processado, b.conta_boleto, r.numero_boleto, r.ocorrencia, r.data_pagamento, r.valor_pago)) {
        baixados_ += linha + QStringLiteral("Boleto Nº ") + QString::number(r.numero_boleto) +
                     QStringLiteral(" já processado\r");
        return;
    }
    // Catches titles settled by some other way than this payment, which left no matching return
    // record.
    if (!(saldos.front() > 0)) {
        baixados_ += linha + QStringLiteral("Boleto Nº ") + QString::number(b.numero_boleto) + QStringLiteral("  -  ") +
                     b.documento + QStringLiteral("  ") + QString::number(b.numero) + QStringLiteral("  Parc. ") +
                     QString::number(b.parcela) + QStringLiteral("   ") + b.nome_cliente + QLatin1Char('\r');
        return;
    }
    b.data_pagamento = r.data_pagamento;
    // The reader gives the payer's payment whichever way the bank writes its paid field: the
    // title takes it whole, and the charges go to the bank's fee, so the account ends with
    // what the bank credited.
    b.valor_pago = arredonda_valor(r.valor_pago);
    b.valor_creditado = arredonda_valor(r.valor_creditado);
    b.despesas = arredonda_valor(r.despesas);
    b.juros = arredonda_valor(r.juros);
    // Discount and rebate both lower what the payer owed, and the settlement has one column for
    // them: 10.00 and 5.00 are stored as 15.00.
    b.desconto = arredonda_valor(r.desconto + r.abatimento);
    b.outros_creditos = arredonda_valor(r.outros_creditos);
    b.ocorrencia = r.ocorrencia;
    b.linha = r.linha;
    // Rounded at every addition, so the small errors of doubles do not pile up over a long file.
    total_ = arredonda_valor(total_ + b.valor_pago);
    listados_.push_back(b);
}

// The settlement's statements, prepared once for the whole list; each title commits on its own.
struct Tfrmmov_boleto_retorno::ConsultasBaixa {
    // The statements share one transaction and stay prepared across titles, although each title
    // ends it and starts it again. The first one locks the title's row until that end. It also
    // asks for the boleto's account and number, so a title whose boleto was changed after the
    // import is no longer found. The receipt returns SEQ because a trigger may number it.
    explicit ConsultasBaixa(db::Transaction& tx)
        : le(dm->Firebird,
             "SELECT SALDO, SALDO_LIQUIDO FROM MOV_CONTAS_RECEBER"
             " WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND DOCUMENTO = :DOCUMENTO"
             " AND CLIENTE = :CLIENTE AND NUMERO = :NUMERO AND SERIE = :SERIE AND PARCELA = :PARCELA"
             " AND CONTA_BOLETO_BANCARIO = :CONTA AND NUMERO_DOCUMENTO_BOLETO = :BOLETO WITH LOCK",
             &tx),
          seq(dm->Firebird,
              "SELECT MAX(SEQ) FROM MOV_IT_CONTAS_RECEBER WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA"
              " AND DOCUMENTO = :DOCUMENTO AND CLIENTE = :CLIENTE AND NUMERO = :NUMERO"
              " AND SERIE = :SERIE AND PARCELA = :PARCELA",
              &tx),
          baixa(dm->Firebird,
                "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE,"
                " PARCELA, SEQ, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, FORMA_PAGAMENTO,"
                " CONTA, TARIFA_RECEBER) VALUES (:EMPRESA, :CAIXA, :DOCUMENTO, :CLIENTE, :NUMERO, :SERIE,"
                " :PARCELA, :SEQ, :DATA, :PAGO, :JUROS, :DESCONTO, :FORMA, :CONTA, :TARIFA) RETURNING SEQ",
                &tx),
          titulo(dm->Firebird,
                 "UPDATE MOV_CONTAS_RECEBER SET SALDO = :SALDO, SALDO_LIQUIDO = :LIQUIDO,"
                 " ULTIMA_DATA_PAGAMENTO = :DATA WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA"
                 " AND DOCUMENTO = :DOCUMENTO AND CLIENTE = :CLIENTE AND NUMERO = :NUMERO"
                 " AND SERIE = :SERIE AND PARCELA = :PARCELA",
                 &tx),
          registro(dm->Firebird,
                   "INSERT INTO MOV_BOLETO_RETORNO (EMPRESA, CONTA_BOLETO_BANCARIO, NUMERO_DOCUMENTO_BOLETO,"
                   " OCORRENCIA, DATA_PAGAMENTO, VALOR_PAGO, ARQUIVO, LINHA, CAIXA, DOCUMENTO, CLIENTE,"
                   " NUMERO, SERIE, PARCELA, SEQ) VALUES (:EMPRESA, :CONTA, :BOLETO, :OCORRENCIA, :DATA,"
                   " :VALOR, :ARQUIVO, :LINHA, :CAIXA, :DOCUMENTO, :CLIENTE, :NUMERO, :SERIE, :PARCELA, :SEQ)",
                   &tx),
          processado(dm->Firebird, kRetornoProcessado, &tx) {}
    // Here titulo is the update of the title's balance, while the member of the same name in
    // ConsultasImportacao is the search for it.
    db::Statement le, seq, baixa, titulo, registro, processado;
};

// Returns an empty text when the title was settled and otherwise the line to show the user. The
// receipt, the new balance and the record of the return are written in one transaction, so they
// are stored together or not at all. A database error is turned into the returned text, which lets
// the caller go on with the next title.
QString Tfrmmov_boleto_retorno::baixa_boleto(const BoletoListado& b, int forma, int tentativa) {
    const QString nome = QStringLiteral("Linha %1 - Boleto Nº %2").arg(b.linha).arg(b.numero_boleto);
    db::Transaction& tx = dm->Firebird.defaultTransaction();
    db::Connection* historico = conexao_historico_sistema();
    ConsultasBaixa& c = *consultas_baixa_;
    descarta_historico_pendente();
    // Binds the seven columns that identify a title. Every statement that takes the title's key
    // needs this call before it is executed; the remaining parameters are bound after it.
    const auto chave = [&b](db::Statement& s) {
        s.param("EMPRESA") = empresa_atual;
        s.param("CAIXA") = b.caixa;
        s.param("DOCUMENTO") = b.documento;
        s.param("CLIENTE") = b.cliente;
        s.param("NUMERO") = b.numero;
        s.param("SERIE") = b.serie;
        s.param("PARCELA") = b.parcela;
    };
    try {
        // The first title finds the transaction btnbaixarClick started; later ones start a new
        // one, as the title before them ended it.
        tx.startIfNone();
        // The title held to the commit: another workstation's settlement is seen, not repeated.
        chave(c.le);
        c.le.param("CONTA") = b.conta_boleto;
        c.le.param("BOLETO") = static_cast<std::int64_t>(b.numero_boleto);
        c.le.execute();
        if (!c.le.next()) {
            c.le.close();
            tx.rollback();
            return nome + QStringLiteral(" não foi encontrado");
        }
        const double saldo = c.le.field(0).asDouble();
        // A title without a stored net balance is counted from its plain balance.
        const double liquido_antes = c.le.field(1).isNull() ? saldo : c.le.field(1).asDouble();
        c.le.close();
        // Decided on the values read under the lock, not on those of the list, since the title may
        // have been settled after the import.
        if (!(saldo > 0) ||
            retorno_processado(c.processado, b.conta_boleto, b.numero_boleto, b.ocorrencia, b.data_pagamento,
                               b.valor_pago)) {
            tx.rollback();
            return nome + QStringLiteral(" já processado");
        }
        int seq = 1;
        chave(c.seq);
        c.seq.execute();
        // MAX gives one row even when the title has no settlement yet, with a null in it; the
        // number then stays 1. The lock on the title keeps another run of this method from
        // choosing the same number at the same time.
        if (c.seq.next() && !c.seq.field(0).isNull()) {
            seq = c.seq.field(0).asInteger() + 1;
        }
        c.seq.close();
        // Other credits reach the account with the receipt and count, like the interest, above
        // the title's value: the title settles at what it owed, the account at the bank's net.
        const double pago = arredonda_valor(b.valor_pago + b.outros_creditos);
        // Counting the credits in both amounts cancels them out for the title. With 105.00 paid,
        // 5.00 of interest and 2.00 of other credits, the receipt is 107.00 and the interest 7.00,
        // so the title drops by 100.00.
        const double juros = arredonda_valor(b.juros + b.outros_creditos);
        chave(c.baixa);
        c.baixa.param("SEQ") = seq;
        c.baixa.param("DATA") = b.data_pagamento;
        c.baixa.param("PAGO") = pago;
        c.baixa.param("JUROS") = juros;
        c.baixa.param("DESCONTO") = b.desconto;
        // No form is stored as an empty value, because 0 would be a reference to a form that is
        // not there.
        c.baixa.param("FORMA") = forma > 0 ? db::Value(forma) : db::Value();
        c.baixa.param("CONTA") = b.conta_boleto;  // bank 104: each title on its own account
        // The insert trigger posts it as the bank's fee beside the receipt.
        c.baixa.param("TARIFA") = b.despesas > 0 ? db::Value(b.despesas) : db::Value();
        c.baixa.execute();
        if (c.baixa.next()) {
            seq = c.baixa.field(0).asInteger();  // the numbering trigger's
        }
        c.baixa.close();
        // The interest was paid on top of the title, as the other settlements count it.
        const double liquido = arredonda_valor(liquido_antes - pago - b.desconto + juros);
        // The balance stops at zero while the net balance keeps the excess: 50.00 owed and 60.00
        // paid without interest give a SALDO of 0 and a SALDO_LIQUIDO of -10.00. A title of 100.00
        // paid with 90.00 and a discount of 10.00 gives 0 in both.
        const double novo_saldo = liquido < 0 ? 0 : liquido;
        chave(c.titulo);
        c.titulo.param("SALDO") = novo_saldo;
        c.titulo.param("LIQUIDO") = liquido;
        c.titulo.param("DATA") = b.data_pagamento;
        c.titulo.execute();
        // This row is what retorno_processado looks for at the next import. If another save
        // recorded the same payment first, the insert breaks the unique key and the receipt above
        // is rolled back with it.
        chave(c.registro);
        c.registro.param("CONTA") = b.conta_boleto;
        c.registro.param("BOLETO") = static_cast<std::int64_t>(b.numero_boleto);
        c.registro.param("OCORRENCIA") = b.ocorrencia;
        c.registro.param("DATA") = b.data_pagamento;
        // Must be converted as in the lookup, or the stored value and the one searched for might
        // differ.
        c.registro.param("VALOR") = valor_chave_retorno(b.valor_pago);
        c.registro.param("ARQUIVO") = arquivo_.left(250);
        c.registro.param("LINHA") = b.linha;
        c.registro.param("SEQ") = seq;
        c.registro.execute();
        audita_titulo_retorno(b, novo_saldo, liquido);
        // Two transactions are needed only when the audit goes to a connection of its own and has
        // rows waiting. With no such connection, or with the main one, the title is committed
        // alone.
        const bool auditoria = historico && historico != &dm->Firebird && cdshistorico_sistema().changeCount() > 0;
        if (auditoria) {
            historico->defaultTransaction().startIfNone();
            if (cdshistorico_sistema().applyUpdates(0) > 0) {
                // Thrown so that the handler below undoes the settlement too: a title is not
                // settled when its audit row was refused.
                throw db::Error("audit rows refused");
            }
            db::DistributedTransaction({&tx, &historico->defaultTransaction()}).commit();
        } else {
            tx.commit();
        }
    } catch (const db::Error& e) {
        // The four statements that return rows may still be open when an error strikes. They are
        // closed because the next title, or the next attempt, executes them again.
        for (db::Statement* s : {&c.le, &c.seq, &c.baixa, &c.processado}) {
            if (s->active()) {
                s->close();
            }
        }
        if (tx.active()) {
            tx.rollback();
        }
        // The audit transaction may have been started already, and its rows must not outlive the
        // settlement that was undone.
        if (historico && historico->inTransaction()) {
            historico->defaultTransaction().rollback();
        }
        descarta_historico_pendente();
        // The payment was recorded between the check and the insert, so to the user it is a
        // processed boleto and not an error.
        if (e.hasCode(db::gds::unique_key_violation)) {
            return nome + QStringLiteral(" já processado");
        }
        if (e.isLockConflict()) {
            // The other workstation's save ended while this one waited for it: the title is read
            // again as that save left it (settled by it: passed over).
            if (tentativa < kTentativasBaixa && !espera_esgotada(e, kEsperaTitulo)) {
                // Everything was rolled back above, so the new attempt starts from nothing and
                // repeats the lock and the checks.
                return baixa_boleto(b, forma, tentativa + 1);
            }
            // Held through the whole wait: left for a new import, which sees what that one did.
            return nome + QStringLiteral(" está sendo alterado por outro usuário e não foi baixado");
        }
        // Other errors are logged and given as this title's reason; titles settled before it stay
        // settled.
        grava_log_erro(QString::fromStdString(e.what()));
        return nome + QStringLiteral(" não foi baixado: ") + QString::fromStdString(e.what());
    }
    return {};
}

// Everything that can stop the whole operation comes before the first write: an empty list, a
// refused payment form and the user's confirmation. From there on the titles stand alone, and one
// that fails does not hold back the others.
void Tfrmmov_boleto_retorno::btnbaixarClick() {
    if (listados_.empty()) {
        mostra_mensagem(QStringLiteral("Não Existem Boletos Bancários a serem Baixados. Verifique..."));
        edtarquivo_->setFocus();
        return;
    }
    FormaBaixaRetorno forma;
    try {
        forma = forma_baixa_retorno();
    } catch (const db::Error& e) {
        grava_log_erro(QString::fromStdString(e.what()));
        mostra_erro(e);
        return;
    }
    if (!forma.recusa.isEmpty()) {
        mostra_mensagem(forma.recusa);
        return;
    }
    if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Baixar os Titulos a Receber ?"))) {
        return;
    }
    QString passados;
    int baixados = 0;
    double pago = 0, despesas = 0, creditado = 0;
    try {
        // Declared inside the try block so that it closes on leaving it, before the error message
        // or the summary is shown.
        ProgressoRetorno progresso(QStringLiteral("Baixando os Títulos. Aguarde..."));
        db::Transaction& tx = dm->Firebird.defaultTransaction();
        // Another workstation settling the same file, or posting to the same account, holds a
        // row only for its own save: waited for, as every save waits.
        const OpcoesGravacao espera(tx, kEsperaTitulo);
        // Started after the waiting options are set, because Firebird fixes how a transaction
        // waits for locks when it starts. The statements below are prepared inside it.
        tx.startIfNone();
        ConsultasBaixa consultas(tx);
        consultas_baixa_ = &consultas;
        for (const BoletoListado& b : listados_) {
            // An empty text means the title was settled and enters the totals; otherwise the text
            // joins the list shown at the end.
            if (const QString motivo = baixa_boleto(b, forma.forma); !motivo.isEmpty()) {
                passados += motivo + QLatin1Char('\r');
            } else {
                ++baixados;
                pago = arredonda_valor(pago + b.valor_pago);
                despesas = arredonda_valor(despesas + b.despesas);
                creditado = arredonda_valor(creditado + b.valor_creditado);
            }
        }
        consultas_baixa_ = nullptr;
        if (tx.active()) {
            tx.commit();  // only the statements' preparation
        }
    } catch (const db::Error& e) {
        // Titles committed before the error remain settled, which is why the method goes on to the
        // summary instead of returning.
        consultas_baixa_ = nullptr;
        grava_log_erro(QString::fromStdString(e.what()));
        mostra_erro(e);
    }
    // The clerk is told what reached the titles, also when nothing did.
    mostra_mensagem(baixados > 0 ? QStringLiteral("Títulos a Receber Baixados: %1\r\rValor Pago ==> %2\r"
                                                  "Despesas Bancárias ==> %3\rValor Creditado ==> %4")
                                       .arg(baixados)
                                       .arg(dinheiro_retorno(pago), dinheiro_retorno(despesas),
                                            dinheiro_retorno(creditado))
                                 : QStringLiteral("Nenhum Título a Receber foi Baixado."));
    if (baixados > 0) {
        // Without the company's cash-flow switch nothing reaches the account: said once.
        avisa_baixa_sem_extrato({forma.forma});
    }
    if (!passados.isEmpty()) {
        mostra_mensagem(QStringLiteral("Os Boletos Abaixo não foram Baixados: \r\r") + passados);
    }
    // The list is emptied whatever the outcome, so it cannot be settled a second time. Titles
    // passed over come back by importing the file again.
    btnlimparClick();
}

// Makes the window available under its name; the function given builds a new one for each request
// and hands its ownership to the requester.
void registra_tela_boleto_retorno() {
    registerScreen(kTelaBoletoRetorno, kTituloBoletoRetorno, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_boleto_retorno>(pai);
    });
}

}  // namespace zx::bancario
