/*
 * Numbers, fills and outputs the bank slips of a document's instalments, or of a list of contract
 * instalments, for one collection account. Opening the window loads the titles and picks the
 * account; printing then walks them, checks the payer's address, saves account and numbers on the
 * title, and only then shows, prints, stores or mails the slip. The bank decides how the slip's
 * number is composed and which account columns feed it. A new number is first proposed without a
 * lock and taken again inside the save with the account row locked, the slip being refilled if it
 * changed. Much of the input and the chosen destination arrive through globals, which are restored
 * after each other window opened from here.
 */
#include "finance/receivables/umov_contas_receber_impressao_boleto_bancario.h"

#include "common/arquivos_processos.h"

#include "app/regras_nfe.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/cnpj_cpf.h"
#include "common/configuracao_inicial.h"
#include "common/envio_email.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/rotinas_texto.h"
#include "common/salvamento.h"
#include "common/software_house.h"
#include "common/uglobal.h"
#include "common/verificacao_firebird.h"
#include "finance/boletos/gbBoleto7.h"
#include "finance/boletos/gbCobranca.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <memory>
#include <optional>

namespace zx {
namespace {

const QString kTela = QStringLiteral("frmmov_contas_receber_impressao_boleto_bancario");
const QString kTitulo = QStringLiteral("Impressão do Boleto Bancário");
// The window has no privileges of its own: they are loaded under the receivables screen.
const QString kTelaReceber = QStringLiteral("frmmov_contas_receber");
const QString kLayoutNaoConfigurado = QStringLiteral("Tipo de Layout do Boleto não configurado. Verifique...");

// The column aliases are the names that preenche and dados_sacado_invalidos read. The left joins
// keep a title whose customer or city is missing, so that the address check can report it instead
// of the title vanishing from the run. There is no WHERE here; abre_titulos appends one.
const char* const kColunasTitulo = R"sql(SELECT R.EMPRESA, R.CAIXA, R.DOCUMENTO, R.CLIENTE, R.NUMERO, R.SERIE, R.PARCELA,
 R.NUMERO_DOCUMENTO, R.EMISSAO, R.VENCIMENTO, R.VALOR, R.REFERENCIA, R.CONTA_BOLETO_BANCARIO,
 R.NUMERO_BOLETO_BANCARIO, R.NUMERO_DOCUMENTO_BOLETO,
 P.NOME NOME_CLIENTE, P.ENDERECO ENDERECO_CLIENTE, P.NUMERO_ENDERECO NUMERO_ENDERECO_CLIENTE,
 P.BAIRRO BAIRRO_CLIENTE, P.CEP CEP_CLIENTE, CI.NOME CIDADE_CLIENTE, CI.ESTADO ESTADO_CLIENTE,
 P.CNPJ_CPF CNPJ_CPF_CLIENTE, P.IE_RG IE_RG_CLIENTE, P.EMAIL EMAIL_CLIENTE,
 P.CLI_EMAIL_DEPTO_FINANCEIRO EMAIL_FINANCEIRO_CLIENTE
FROM MOV_CONTAS_RECEBER R
LEFT JOIN CAD_PESSOA P ON P.CADASTRO = R.CLIENTE
LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = P.CIDADE
)sql";


// The run stops at this title with the message.
struct ParadaBoleto {
    // Shown to the user by btnimprimirClick, which then ends the run.
    QString mensagem;
};

// The collection account's row, read once per run.
class ContaBoleto {
public:
    // Loads one account of the current company with the city of its slip address. The old values
    // go first, so after a failed read each getter gives blank or zero and nothing of a previous
    // account.
    bool le(int conta) {
        valores_.clear();
        db::Statement st(dm->Firebird, R"sql(SELECT C.*, CI.NOME NOME_CIDADE_BOLETO, CI.ESTADO ESTADO_BOLETO
FROM CAD_CONTA C LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = C.CIDADE_BOLETO
WHERE C.EMPRESA = :EMPRESA AND C.CADASTRO = :CADASTRO)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = conta;
        st.execute();
        if (!st.next()) {
            return false;
        }
        // Copied by column name, so the statement can close and dados_banco can ask for a column
        // by its text.
        for (int i = 0; i < st.fieldCount(); ++i) {
            valores_[st.fieldName(i)] = st.field(i);
        }
        return true;
    }
    // A null and a column that does not exist both read as blank, so a misspelt name raises no
    // error.
    QString texto(const char* coluna) const {
        const auto it = valores_.find(coluna);
        return it == valores_.end() || it->second.isNull() ? QString() : it->second.asString().trimmed();
    }
    // Zero for null or missing, which preenche takes as "not configured" for the day counts.
    int inteiro(const char* coluna) const {
        const auto it = valores_.find(coluna);
        return it == valores_.end() || it->second.isNull() ? 0 : it->second.asInteger();
    }
    double real(const char* coluna) const {
        const auto it = valores_.find(coluna);
        return it == valores_.end() || it->second.isNull() ? 0 : it->second.asDouble();
    }

private:
    std::map<std::string, db::Value> valores_;
};

}  // namespace

// Lists what is wrong with the payer's data, separated by commas, or returns an empty text when
// nothing is. The columns come through a function, so the rules do not depend on where the row is
// held. A payer with no name and a seven-digit CEP gives "Nome não Informado, CEP Inválido".
QString dados_sacado_invalidos(const std::function<QString(const char*)>& coluna, bool documento) {
    QStringList faltas;
    if (coluna("NOME_CLIENTE").trimmed().isEmpty()) {
        faltas << QStringLiteral("Nome não Informado");
    }
    if (coluna("ENDERECO_CLIENTE").trimmed().isEmpty()) {
        faltas << QStringLiteral("Endereço não Informado");
    }
    if (coluna("CIDADE_CLIENTE").trimmed().isEmpty()) {
        faltas << QStringLiteral("Cidade não Informada");
    }
    // Checks the shape only: exactly two letters, in either case. An unknown pair of letters
    // passes.
    static const QRegularExpression uf(QStringLiteral("^[A-Za-z]{2}$"));
    if (!uf.match(coluna("ESTADO_CLIENTE").trimmed()).hasMatch()) {
        faltas << QStringLiteral("Estado Inválido");
    }
    // Punctuation is dropped before counting, so 12345-678 has its eight digits and passes.
    if (extrai_somente_numeros(coluna("CEP_CLIENTE")).size() != 8) {
        faltas << QStringLiteral("CEP Inválido");
    }
    // The length selects the rule: 11 digits are checked as CPF, 14 as CNPJ, and a number of
    // another length is invalid. With `documento` false the number is not looked at.
    const QString numero = extrai_somente_numeros(coluna("CNPJ_CPF_CLIENTE"));
    if (documento && !(numero.size() == 11 && valida_cpf(numero)) && !(numero.size() == 14 && valida_cnpj(numero))) {
        faltas << QStringLiteral("CNPJ/CPF Inválido");
    }
    return faltas.join(QStringLiteral(", "));
}

namespace {

QString pad(const QString& texto, int tamanho) { return completa_zeros_esquerda(texto, tamanho); }

// A fresh title with the settings every boleto starts from: nothing of the previous instalment
// may reach the next one.
std::unique_ptr<TgbTitulo> novo_titulo() {
    auto t = std::make_unique<TgbTitulo>();
    t->TipoOcorrencia = toRemessaRegistrar;
    t->LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    t->Cedente.TipoInscricao = tiPessoaJuridica;
    // Start values only: preenche replaces the payer's kind when the number has 11 or 14 digits,
    // so this one stays for a payer without a usable number.
    t->Sacado.TipoInscricao = tiPessoaFisica;
    t->AceiteDocumento = adNao;
    t->EspecieDocumento = edDuplicataMercantil;
    t->EmissaoBoleto = ebClienteEmite;
    return t;
}

// The bank's data of the title numbered `numero`; a bank or layout the system cannot issue stops.
void dados_banco(const ContaBoleto& c, int numero, TgbTitulo& t) {
    const int banco = c.inteiro("BANCO");
    const QString layout = c.texto("TIPO_LAYOUT");
    const QString convenio = c.texto("NUMERO_CONVENIO_BOLETO");
    const QString carteira = c.texto("NUMERO_CARTEIRA_BOLETO");
    const QString n = QString::number(numero);
    // Issuer name with tax number and address in one line, used by banks 1, 85 and 237. Banks 104
    // and 756 take the name alone.
    const QString composto = c.texto("NOME_CEDENTE_BOLETO") + QStringLiteral(" - ") + c.texto("CNPJ_CPF_BOLETO") +
                             QStringLiteral(" - ") + c.texto("ENDERECO_BOLETO") + QStringLiteral(" - ") +
                             c.texto("NOME_CIDADE_BOLETO") + QStringLiteral(" - ") + c.texto("ESTADO_BOLETO");
    // Wallet and variation as banks 85 and 756 want them: wallet 1 with variation 19 becomes
    // "01/019".
    const QString carteira_variacao = pad(carteira, 2) + QLatin1Char('/') + pad(c.texto("VARIACAO_BOLETO"), 3);
    // Composed before the bank's own settings, so a number that does not fit throws ErroBoleto
    // first. For a bank outside the list it comes back empty and the switch below stops the slip.
    t.NossoNumero = nosso_numero_boleto(banco, [&c](const char* coluna) { return c.texto(coluna); }, numero);
    bool digito_nosso_numero = false;
    // Used by the banks whose issuer code is the account number; bank 104 uses the agreement
    // instead.
    const auto cedente_conta = [&](const QString& nome) {
        t.Cedente.Nome = nome;
        t.Cedente.CodigoCedente = c.texto("NUMERO_CONTA");
        t.Cedente.DigitoCodigoCedente = c.texto("DIGITO_NUMERO_CONTA");
    };
    switch (banco) {
    case 1:
        t.Cedente.ContaBancaria.Banco.DefineCodigo(pad(QString::number(banco), 3));
        t.TipoLayout = QStringLiteral("BANCO DO BRASIL");
        cedente_conta(composto);
        // Seven digits are kept; a shorter agreement is filled to 4 or 6 places, so 123 becomes
        // "0123" and 12345 becomes "012345". Only the shorter forms go through the check digit
        // calculation at the end.
        if (convenio.size() == 7) {
            t.Convenio = pad(convenio, 7);
        } else {
            t.Convenio = pad(convenio, convenio.size() <= 4 ? 4 : 6);
            digito_nosso_numero = true;
        }
        t.Carteira = pad(carteira, 2);
        break;
    case 85:
        t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("085"));
        // The layout is passed on as the account has it, with no check here.
        t.TipoLayout = layout;
        cedente_conta(composto);
        t.Convenio = pad(convenio, 6);
        t.Carteira = carteira_variacao;
        t.CarteiraCodigo = c.texto("CODIGO_CARTEIRA_BOLETO");
        break;
    case 104:
        // This bank has two layouts with different number widths, so an account with neither is
        // stopped rather than given a default.
        if (layout != QLatin1String("SICOB") && layout != QLatin1String("SIGCB")) {
            throw ParadaBoleto{kLayoutNaoConfigurado};
        }
        t.Cedente.ContaBancaria.Banco.DefineCodigo(pad(QString::number(banco), 3));
        t.TipoLayout = layout;
        t.Cedente.Nome = c.texto("NOME_CEDENTE_BOLETO");
        // The issuer is identified by agreement and agreement digit, not by the account number.
        t.Cedente.CodigoCedente = convenio;
        t.Cedente.DigitoCodigoCedente = c.texto("DIGITO_NUMERO_CONVENIO_BOLETO");
        t.Convenio = pad(convenio, 5);
        t.Carteira = pad(carteira, 2);
        break;
    case 237:
        t.Cedente.ContaBancaria.Banco.DefineCodigo(pad(QString::number(banco), 3));
        cedente_conta(composto);
        t.Convenio = pad(convenio, 7);
        t.Carteira = pad(carteira, 2);
        t.AceiteDocumento = adNao;
        break;
    case 756:
        // The cooperative issues its boletos under Banco do Brasil's code.
        t.Cedente.ContaBancaria.Banco.DefineCodigo(QStringLiteral("001"));
        cedente_conta(c.texto("NOME_CEDENTE_BOLETO"));
        // The same width rule as for bank 1, so the two cases must change together.
        if (convenio.size() == 7) {
            t.Convenio = pad(convenio, 7);
        } else {
            t.Convenio = pad(convenio, convenio.size() <= 4 ? 4 : 6);
            digito_nosso_numero = true;
        }
        t.Carteira = carteira_variacao;
        t.CarteiraCodigo = c.texto("CODIGO_CARTEIRA_BOLETO");
        break;
    default:
        // Each bank accepted here also needs its case in nosso_numero_boleto, otherwise its slips
        // would carry an empty number.
        throw ParadaBoleto{kLayoutNaoConfigurado};
    }
    t.NumeroDocumento = n;
    // Anything but "Física", a blank included, makes the issuer a company.
    t.Cedente.TipoInscricao = c.texto("TIPO_PESSOA_BOLETO") == QStringLiteral("Física") ? tiPessoaFisica : tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = extrai_somente_numeros(c.texto("CNPJ_CPF_BOLETO"));
    t.Cedente.ContaBancaria.CodigoAgencia = c.texto("AGENCIA");
    t.Cedente.ContaBancaria.DigitoAgencia = c.texto("DIGITO_AGENCIA");
    t.Cedente.ContaBancaria.NumeroConta = c.texto("NUMERO_CONTA");
    t.Cedente.ContaBancaria.DigitoConta = c.texto("DIGITO_NUMERO_CONTA");
    // A blank setting keeps the payment place that novo_titulo put in.
    if (!c.texto("LOCAL_PAGAMENTO_BOLETO").isEmpty()) {
        t.LocalPagamento = c.texto("LOCAL_PAGAMENTO_BOLETO");
    }
    if (digito_nosso_numero) {
        // Refuses a bank the component has no class for; the digit itself is not stored.
        (void)t.CalculaDigitoNossoNumero();
    }
}

}  // namespace

// Composes the slip's number from account columns and the sequence `numero`, each part zero-filled
// to a fixed width per bank. For bank 1 with agreement 1234567 and sequence 42 it is "1234567" +
// "0000000042", 17 digits; with agreement 1234 it is "1234" + "0000042", 11 digits. Throws
// ErroBoleto when a part is too long.
QString nosso_numero_boleto(int banco, const std::function<QString(const char*)>& coluna, int numero) {
    const QString convenio = coluna("NUMERO_CONVENIO_BOLETO");
    const QString n = QString::number(numero);
    const QString conta = coluna("CADASTRO") + QStringLiteral(" - ") + coluna("DESCRICAO");
    // Each part padded into its width: a longer one would lose digits in the bars and give two
    // titles one barcode, so the boleto is refused instead, saying what the account needs.
    const auto parte = [&](const QString& valor, int largura, const QString& rotulo, bool sequencia = false) {
        if (valor.size() > largura) {
            // Selects the advice for a sequence that has run out. Only at banks 1 and 756 does a
            // seven-digit agreement give more room: at bank 1, six digits leave five places, so
            // 100000 is refused, while seven digits leave ten.
            const bool convenio_curto = convenio.size() != 7 && (banco == 1 || banco == 756);
            throw ErroBoleto(
                QStringLiteral("O %1 %2 da Conta %3 não cabe nos %4 dígitos do Nosso Número do Banco %5.")
                    .arg(rotulo, valor, conta)
                    .arg(largura)
                    .arg(banco, 3, 10, QLatin1Char('0')) +
                QStringLiteral("\r\rO Boleto não pode ser Emitido. ") +
                (!sequencia      ? QStringLiteral("Corrija o Cadastro da Conta. Verifique...")
                 : convenio_curto ? QStringLiteral("Peça ao Banco um Convênio de 7 Dígitos e Informe-o na Conta, ou "
                                                   "Cadastre uma Conta com uma Nova Faixa de Nosso Número. Verifique...")
                                  : QStringLiteral("Peça ao Banco uma Nova Faixa de Nosso Número e Cadastre-a em uma "
                                                   "Nova Conta. Verifique...")));
        }
        return pad(valor, largura);
    };
    // The sequence goes through the same width check; the last argument changes only the advice in
    // the message, since correcting the account's data would not help.
    const auto sequencia = [&](int largura) { return parte(n, largura, QStringLiteral("Boleto Nº"), true); };
    const QString rotulo_convenio = QStringLiteral("Nº Convênio");
    switch (banco) {
    case 1:
        // An agreement of up to four digits keeps its own form: agreement (4) and sequence (7).
        if (convenio.size() <= 4) {
            return parte(convenio, 4, rotulo_convenio) + sequencia(7);
        }
        // Agreements of five or six digits fill six places and leave five for the sequence, up to
        // 99999. One of eight or more fits neither form and is refused by parte.
        return convenio.size() == 7 ? parte(convenio, 7, rotulo_convenio) + sequencia(10)
                                    : parte(convenio, 6, rotulo_convenio) + sequencia(5);
    case 85:
        // Account (7), its digit (1) and sequence (9): account 12345, digit 6 and sequence 42 give
        // "0012345" + "6" + "000000042", 17 digits.
        return parte(coluna("NUMERO_CONTA"), 7, QStringLiteral("Nº Conta")) +
               parte(coluna("DIGITO_NUMERO_CONTA"), 1, QStringLiteral("Dígito da Conta")) + sequencia(9);
    case 104: {
        // The bank's own number has room for 15 digits in SIGCB, and in SICOB for 8 after "82"
        // (wallet 11), 9 after "9" (wallet 12) and 10 in the others.
        // The number is stored bare; the bank class pads it.
        const int carteira = coluna("NUMERO_CARTEIRA_BOLETO").trimmed().toInt();
        const bool sigcb = coluna("TIPO_LAYOUT") == QLatin1String("SIGCB") || carteira == 14;
        // Called only for its refusal; the padded text is dropped. In SICOB with wallet 11 the
        // sequence 12345678 passes and 123456789 is refused. A blank wallet converts to 0 and gets
        // ten places.
        sequencia(sigcb ? 15 : carteira == 11 ? 8 : carteira == 12 ? 9 : 10);
        return n;
    }
    case 237:
        // A fixed five-digit prefix, then six places: sequence 42 gives "21205000042", and 1000000
        // is refused.
        return QStringLiteral("21205") + sequencia(6);
    case 756:
        if (convenio.size() <= 4) {
            return parte(convenio, 4, rotulo_convenio) + sequencia(7);
        }
        // With seven digits the agreement's branch stands between agreement and sequence: 1234567,
        // branch 89 and sequence 42 give "1234567" + "0089" + "000042". That leaves six places
        // here against ten at bank 1.
        return convenio.size() == 7 ? parte(convenio, 7, rotulo_convenio) +
                                          parte(coluna("AGENCIA_CONVENIO_BOLETO"), 4, QStringLiteral("Agência Convênio")) +
                                          sequencia(6)
                                    : parte(convenio, 6, rotulo_convenio) + sequencia(5);
    default:
        // An empty number means the bank is not supported; dados_banco relies on its own default
        // case to stop such a slip.
        return {};
    }
}

namespace {

// The share is worked out first and rounded last: 2.5 percent of 150.00 is 3.75.
double arredonda_percentual(double valor, double percentual) { return arredonda_valor(valor * percentual / 100); }

// One window per run. cds_ holds the titles and its current row is the instalment being handled,
// which preenche, numero_documento_boleto and anota_boleto all read without being passed it.
class Tfrmmov_contas_receber_impressao_boleto_bancario : public ui::Janela {
public:
    // The provider is set up with history and error handling before the titles open. The account
    // handed over by the opener is only a default: if the first title already carries one, that
    // account replaces it, so a reprint stays with the account that issued the slip.
    explicit Tfrmmov_contas_receber_impressao_boleto_bancario(QWidget* pai)
        : ui::Janela(pai), provider_(dm->Firebird, "MOV_CONTAS_RECEBER") {
        setObjectName(kTela);
        setWindowTitle(kTitulo);
        titulo_tela_atual = kTitulo;
        carrega_dados_sessao();
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaReceber);
        monta();
        registra_historico_provider(provider_);
        cds_.setProvider(&provider_);
        registra_tratamento_erro(cds_, QStringLiteral("MOV_CONTAS_RECEBER"));
        conta_ = conta_selecionada;
        abre_titulos();
        if (!cds_.isEmpty() && cds_.fieldByName("CONTA_BOLETO_BANCARIO").asInteger() > 0) {
            conta_ = cds_.fieldByName("CONTA_BOLETO_BANCARIO").asInteger();
        }
        if (conta_ > 0) {
            edtconta_->setText(QString::number(conta_));
            mostra_conta();
        }
    }

    // Drops a row still in edit and then the unsaved changes before closing, so nothing half
    // written outlives the window.
    ~Tfrmmov_contas_receber_impressao_boleto_bancario() override {
        if (cds_.active()) {
            cds_.cancel();
            if (cds_.changeCount() > 0) {
                cds_.cancelUpdates();
            }
            cds_.close();
        }
    }

protected:
    void showEvent(QShowEvent* e) override {
        ui::Janela::showEvent(e);
        // A window can be shown again after being hidden; the start step must run once, or a
        // reprint would be issued a second time.
        if (mostrada_uma_vez_) {
            return;
        }
        mostrada_uma_vez_ = true;
        // The first title alone decides: without a stored slip number the window waits for the
        // user to print.
        if (cds_.isEmpty() || cds_.fieldByName("NUMERO_BOLETO_BANCARIO").asString().trimmed().isEmpty()) {
            btnlimparClick();
            return;
        }
        // A reprint: the stored account and numbers, at once.
        QTimer::singleShot(0, this, [this] { executa([this] { btnimprimirClick(); }); });
    }

private:
    void monta() {
        auto* layout = new QVBoxLayout(this);
        auto* grupo = new QGroupBox(QStringLiteral(" Informações da Conta Bancária "), this);
        grupo->setObjectName(QStringLiteral("gbconta"));
        auto* linha = new QHBoxLayout(grupo);
        // Builds a captioned field and returns it. Read-only ones also refuse the focus, so the
        // tab key goes from the account to the buttons.
        const auto campo = [&](const char* nome, const QString& rotulo, int largura, bool leitura) {
            auto* v = new QVBoxLayout;
            v->addWidget(new QLabel(rotulo, grupo));
            auto* e = new QLineEdit(grupo);
            e->setObjectName(QString::fromLatin1(nome));
            e->setFixedWidth(largura);
            e->setReadOnly(leitura);
            if (leitura) {
                e->setFocusPolicy(Qt::NoFocus);
            }
            v->addWidget(e);
            linha->addLayout(v);
            return e;
        };
        edtconta_ = campo("edtconta", QStringLiteral("Conta"), 70, false);
        sbconta_ = new QToolButton(grupo);
        sbconta_->setObjectName(QStringLiteral("sbconta"));
        sbconta_->setText(QStringLiteral("..."));
        sbconta_->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(sbconta_, 0, Qt::AlignBottom);
        edtdescricao_conta_ = campo("edtdescricao_conta", QStringLiteral("Descrição da Conta Bancária"), 260, true);
        edtagencia_ = campo("edtagencia", QStringLiteral("Agência"), 90, true);
        edtnumero_conta_ = campo("edtnumero_conta", QStringLiteral("Nº Conta"), 110, true);
        layout->addWidget(grupo);

        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        btnimprimir_ = botao_janela(this, "btnimprimir", QStringLiteral("Imprimir"), [this] { btnimprimirClick(); });
        botoes->addWidget(btnimprimir_);
        botoes->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);

        connect(edtconta_, &QLineEdit::editingFinished, this, [this] { executa([this] { mostra_conta(); }); });
        connect(sbconta_, &QToolButton::clicked, this, [this] { executa([this] { consulta_conta(); }); });
        // The lookup keys act only while the account field has the focus, and do nothing elsewhere
        // in the window.
        defineTecla(Qt::Key_F4, [this] {
            if (focusWidget() == edtconta_) {
                consulta_conta();
            }
        });
        defineTecla(Qt::Key_F3, [this] {
            if (focusWidget() == edtconta_) {
                abreTela(QStringLiteral("frmcad_conta"), this);
                // The title and privileges are globals that the account screen replaces with its
                // own, as this constructor does, so they are set back for this window.
                titulo_tela_atual = kTitulo;
                tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaReceber);
            }
        });
    }

    // Tells a run over the listed contract instalments from one over a single document. Both parts
    // are needed: type CM with a customer selected is still a single document.
    bool contrato() const { return tipo_documento == QLatin1String("CM") && cliente_selecionado == 0; }

    // Loads the instalments in the order they will be issued: by instalment for one document, by
    // customer name for a contract run. The text is set before the parameters, which exist only
    // once the SQL is known.
    void abre_titulos() {
        std::string sql = kColunasTitulo;
        // For a single document the condition on SALDO leaves out instalments with nothing left to
        // pay, so they get no slip.
        if (!contrato()) {
            sql += R"sql(WHERE R.EMPRESA = :EMPRESA AND R.CAIXA = :CAIXA AND R.DOCUMENTO = :DOCUMENTO AND R.CLIENTE = :CLIENTE
  AND R.NUMERO = :NUMERO AND R.SERIE = :SERIE AND R.SALDO > 0 AND R.ENTRADA = '1' AND R.A_VISTA = '1'
ORDER BY R.PARCELA, P.NOME)sql";
            provider_.setSql(sql);
            provider_.param("EMPRESA") = empresa_atual;
            provider_.param("CAIXA") = documento_referencia;
            provider_.param("DOCUMENTO") = tipo_documento;
            provider_.param("CLIENTE") = cliente_selecionado;
            provider_.param("NUMERO") = numero_documento;
            provider_.param("SERIE") = serie_documento.trimmed();
        } else {
            // The run's instalments, one parameter group per key.
            std::string onde;
            // Two keys give "(… :EMPRESA0 …) OR (… :EMPRESA1 …)". The second loop must number its
            // parameters the same way, and the values are bound rather than written into the text.
            for (std::size_t i = 0; i < titulos_boleto_contrato.size(); ++i) {
                const std::string s = std::to_string(i);
                onde += (i ? " OR " : "") + std::string("(R.EMPRESA = :EMPRESA") + s + " AND R.CAIXA = :CAIXA" + s +
                        " AND R.DOCUMENTO = :DOCUMENTO" + s + " AND R.CLIENTE = :CLIENTE" + s + " AND R.NUMERO = :NUMERO" + s +
                        " AND R.SERIE = :SERIE" + s + " AND R.PARCELA = :PARCELA" + s + ")";
            }
            // An empty list becomes "1 = 0", which finds no rows; leaving the condition out would
            // load titles of the whole table.
            sql += "WHERE " + (onde.empty() ? std::string("1 = 0") : onde) +
                   "\nORDER BY P.NOME, R.CLIENTE, R.EMPRESA, R.DOCUMENTO, R.NUMERO, R.SERIE, R.PARCELA";
            provider_.setSql(sql);
            for (std::size_t i = 0; i < titulos_boleto_contrato.size(); ++i) {
                const ChaveTituloReceber& k = titulos_boleto_contrato[i];
                const std::string s = std::to_string(i);
                provider_.param("EMPRESA" + s) = k.empresa;
                provider_.param("CAIXA" + s) = k.caixa;
                provider_.param("DOCUMENTO" + s) = k.documento;
                provider_.param("CLIENTE" + s) = k.cliente;
                provider_.param("NUMERO" + s) = k.numero;
                provider_.param("SERIE" + s) = k.serie;
                provider_.param("PARCELA" + s) = k.parcela;
            }
        }
        cds_.open();
    }

    void limpa_conta() {
        edtdescricao_conta_->clear();
        edtagencia_->clear();
        edtnumero_conta_->clear();
    }

    // The leading zero turns a blank field into "0", and 12 into "012", still read as twelve. Text
    // that is not a number gives 0, which callers treat as no account.
    int conta_digitada() const { return (QStringLiteral("0") + edtconta_->text().trimmed()).toInt(); }

    // Display only: it does not set conta_, which btnimprimirClick settles. An unknown account
    // empties all the fields, so no description of another account stays beside the number.
    void mostra_conta() {
        ContaBoleto c;
        if (conta_digitada() <= 0 || !c.le(conta_digitada())) {
            edtconta_->clear();
            limpa_conta();
            return;
        }
        edtdescricao_conta_->setText(c.texto("DESCRICAO"));
        edtagencia_->setText(c.texto("AGENCIA") + QStringLiteral(" - ") + c.texto("DIGITO_AGENCIA"));
        edtnumero_conta_->setText(c.texto("NUMERO_CONTA") + QStringLiteral(" - ") + c.texto("DIGITO_NUMERO_CONTA"));
    }

    void consulta_conta() {
        // The lookup screen talks through globals: the search text and filter go in, the chosen
        // code comes out. The code is zeroed first so that leaving the screen is not taken for a
        // choice made earlier.
        texto_retorno = edtdescricao_conta_->text();
        codigo_retorno = 0;
        // Offers only the accounts that btnimprimirClick would accept when typed.
        filtro_relatorio = QStringLiteral(" AND GERA_BOLETO_BANCARIO = '2'");
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_conta"), this);
        titulo_tela_atual = kTitulo;
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaReceber);
        if (codigo_retorno > 0) {
            edtconta_->setText(QString::number(codigo_retorno));
            mostra_conta();
        }
    }

    void btnlimparClick() {
        edtconta_->clear();
        limpa_conta();
        edtconta_->setFocus();
    }

    // The temporary folder, created when missing; empty when it cannot be.
    QString pasta_temp() {
        const QString pasta = pasta_temporaria_programa();
        // The result of mkpath is not used; the existence test below decides, which also covers a
        // folder that was already there.
        QDir().mkpath(pasta);
        if (!QDir(pasta).exists()) {
            // Contact data is blank when its dataset is closed or empty, so the message can still
            // be shown.
            const auto casa = [](const char* coluna) {
                return dm->qrysoftware_house.active() && !dm->qrysoftware_house.isEmpty()
                           ? dm->qrysoftware_house.fieldByName(coluna).asString()
                           : QString();
            };
            mostra_mensagem(QStringLiteral("O Sistema não Conseguiu Criar a Pasta \" ") + pasta + QStringLiteral(" \"\n\n") +
                            QStringLiteral("Entre em Contato com o Suporte da ") + casa("NOME") + QStringLiteral(". Fone: ") +
                            casa("FONE") + QLatin1Char('.'));
            return {};
        }
        return pasta;
    }

    // Every boleto file of an earlier run goes, whatever its number.
    static void remove_boletos_anteriores(const QString& pasta) {
        // Matches the names btnimprimirClick gives, whose number has at least two digits:
        // "Boleto_03.pdf" and "Boleto_120.pdf" go, while "Boleto_copia.pdf" stays.
        static const QRegularExpression nome(QStringLiteral("^Boleto_\\d{2,}\\.pdf$"), QRegularExpression::CaseInsensitiveOption);
        const QDir d(pasta);
        for (const QString& f : d.entryList({QStringLiteral("Boleto_*")}, QDir::Files)) {
            if (nome.match(f).hasMatch()) {
                QFile::remove(d.filePath(f));
            }
        }
    }

    QString titulo_texto(const char* campo) { return cds_.fieldByName(campo).asString().trimmed(); }

    // The instalment's boleto filled under `numero`.
    std::unique_ptr<TgbTitulo> preenche(const ContaBoleto& c, int numero) {
        // Builds the slip from the current row and the account without changing either, so it can
        // be repeated when the number changes. Exceptions from dados_banco pass through to the
        // print loop.
        auto t = novo_titulo();
        t->EspecieDocumento = especie_documento_boleto(c.texto("TIPO_DOCUMENTO_BOLETO"));
        dados_banco(c, numero, *t);

        const QDate vencimento = cds_.fieldByName("VENCIMENTO").asDate();
        const double valor = cds_.fieldByName("VALOR").asFloat();
        t->DataDocumento = data_hora(cds_.fieldByName("EMISSAO").asDate());
        // Zero days switches a term off and leaves its date and amount as novo_titulo made them.
        // Protest is counted forward from the due date: five days on a slip due on the 10th gives
        // the 15th.
        if (c.inteiro("DIAS_PROTESTO_BOLETO") > 0) {
            t->DataProtesto = data_hora(vencimento.addDays(c.inteiro("DIAS_PROTESTO_BOLETO")));
        }
        // Rebate and discount are counted back from the due date: with five days and 2 percent, a
        // slip of 150.00 due on the 20th takes off 3.00 with the date set to the 15th.
        if (c.inteiro("DIAS_ABATIMENTO_BOLETO") > 0) {
            t->DataAbatimento = data_hora(vencimento.addDays(-c.inteiro("DIAS_ABATIMENTO_BOLETO")));
            t->ValorAbatimento = moeda(arredonda_percentual(valor, c.real("PERCENTUAL_ABATIMENTO_BOLETO")));
        }
        if (c.inteiro("DIAS_DESCONTO_BOLETO") > 0) {
            t->DataDesconto = data_hora(vencimento.addDays(-c.inteiro("DIAS_DESCONTO_BOLETO")));
            t->ValorDesconto = moeda(arredonda_percentual(valor, c.real("PERCENTUAL_DESCONTO_BOLETO")));
        }
        // Interest counts forward again, and its amount is the rounded percentage of the full
        // value.
        if (c.inteiro("DIAS_JUROS_BOLETO") > 0) {
            t->DataMoraJuros = data_hora(vencimento.addDays(c.inteiro("DIAS_JUROS_BOLETO")));
            t->ValorMoraJuros = moeda(arredonda_percentual(valor, c.real("PERCENTUAL_JUROS_BOLETO")));
        }
        // The fine keeps four places: the bank computes it on the paid day.
        t->ValorMulta = moeda(valor * c.real("PERCENTUAL_MULTA_BOLETO") / 100);
        t->DataVencimento = data_hora(vencimento);
        t->ValorDocumento = moeda(valor);

        const QString documento = extrai_somente_numeros(titulo_texto("CNPJ_CPF_CLIENTE"));
        // With bank 104 in SIGCB the name stays bare; elsewhere a payer with a 14-digit number
        // gets the state registration appended to it.
        const bool sem_inscricao_no_nome = c.inteiro("BANCO") == 104 && c.texto("TIPO_LAYOUT") == QLatin1String("SIGCB");
        t->Sacado.Nome = titulo_texto("NOME_CLIENTE");
        if (!sem_inscricao_no_nome && documento.size() == 14) {
            t->Sacado.Nome += QStringLiteral("          INSC. ESTADUAL.: ") + titulo_texto("IE_RG_CLIENTE");
        }
        t->Sacado.Endereco.Rua = titulo_texto("ENDERECO_CLIENTE") + QStringLiteral(", Nº ") + titulo_texto("NUMERO_ENDERECO_CLIENTE");
        if (documento.size() == 11) {
            t->Sacado.TipoInscricao = tiPessoaFisica;
        } else if (documento.size() == 14) {
            t->Sacado.TipoInscricao = tiPessoaJuridica;
        }
        t->Sacado.NumeroCPFCGC = documento;
        // CEP and state are cut to the lengths that dados_sacado_invalidos requires, 8 digits and
        // 2 letters.
        t->Sacado.Endereco.CEP = extrai_somente_numeros(titulo_texto("CEP_CLIENTE")).left(8);
        t->Sacado.Endereco.Bairro = titulo_texto("BAIRRO_CLIENTE");
        t->Sacado.Endereco.Cidade = titulo_texto("CIDADE_CLIENTE");
        t->Sacado.Endereco.Estado = titulo_texto("ESTADO_CLIENTE").left(2);
        // One instruction per line of the account's text, whether its lines end in CR LF or LF
        // alone.
        t->DefineInstrucoes(c.texto("INSTRUCOES_BOLETO").split(QRegularExpression(QStringLiteral("\r?\n"))));
        return t;
    }

    // The instalment's document number: its own, or the account's next one read with the account
    // row locked in `tx`, so that two workstations never share a number.
    int numero_documento_boleto(const ContaBoleto& c, db::Transaction* tx) {
        // The old value is the one the database holds. The current value may be a proposal written
        // by grava a moment ago, which must not pass for a number already granted when this runs
        // again under the lock.
        int numero = cds_.fieldByName("NUMERO_DOCUMENTO_BOLETO").oldValue().isNull()
                         ? 0
                         : cds_.fieldByName("NUMERO_DOCUMENTO_BOLETO").oldValue().asInteger();
        if (numero >= 1) {
            return numero;
        }
        // Without a transaction nothing is locked, and the result is only a proposal that another
        // workstation may take first.
        if (tx) {
            db::Statement trava(dm->Firebird,
                                "SELECT CADASTRO FROM CAD_CONTA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO WITH LOCK", tx);
            trava.param("EMPRESA") = empresa_atual;
            trava.param("CADASTRO") = conta_;
            trava.execute();
            // Firebird locks a row as it is fetched, so this next() takes the lock. Closing the
            // statement does not release it; the end of the transaction does.
            trava.next();
            trava.close();
        }
        db::Statement maior(dm->Firebird, R"sql(SELECT MAX(NUMERO_DOCUMENTO_BOLETO) ULTIMO FROM MOV_CONTAS_RECEBER
WHERE EMPRESA = :EMPRESA AND CONTA_BOLETO_BANCARIO = :CONTA)sql",
                            tx);
        maior.param("EMPRESA") = empresa_atual;
        maior.param("CONTA") = conta_;
        maior.execute();
        // One above the highest number of this company and account: 57 gives 58, and an account
        // with no slips yet gives 1. The query must come after the lock, or two stations could
        // read the same maximum.
        numero = (maior.next() && !maior.fieldByName("ULTIMO").isNull() ? maior.fieldByName("ULTIMO").asInteger() : 0) + 1;
        // The account's first number is a floor: with 1000 configured, a computed 58 becomes 1000,
        // while a computed 1200 stays.
        return std::max(numero, c.inteiro("NUMERO_INICIAL_BOLETO"));
    }

    // An equal value is not written and the row is not put in edit, so reprinting with unchanged
    // data leaves nothing to save.
    void escreve(const char* campo, const db::Value& valor) {
        db::Field& f = cds_.fieldByName(campo);
        if (!(f.value() == valor)) {
            if (cds_.state() == db::ClientDataSet::State::Browse) {
                cds_.edit();
            }
            f.setValue(valor);
        }
    }

    // Refills the slip and writes its numbers on the row in one step, so paper and title cannot
    // carry different numbers. The post happens only if escreve found a difference.
    void anota_boleto(const ContaBoleto& c, int numero, std::unique_ptr<TgbTitulo>& boleto) {
        boleto = preenche(c, numero);
        escreve("CONTA_BOLETO_BANCARIO", db::Value(conta_));
        escreve("NUMERO_BOLETO_BANCARIO", db::Value(boleto->NossoNumero));
        escreve("NUMERO_DOCUMENTO_BOLETO", db::Value(numero));
        if (cds_.state() != db::ClientDataSet::State::Browse) {
            cds_.post();
        }
    }

    // Fills the instalment's boleto and writes back the account and numbers. A new number is
    // only a proposal until the save takes it again with the account row locked; false when the
    // save failed (told by the reconcile handler).
    bool grava(const ContaBoleto& c, std::unique_ptr<TgbTitulo>& boleto) {
        // Must be read before anota_boleto, which writes a number on the row and would make each
        // title look already numbered.
        const bool numerado = cds_.fieldByName("NUMERO_DOCUMENTO_BOLETO").asInteger() >= 1;
        anota_boleto(c, numero_documento_boleto(c, nullptr), boleto);
        EtapasGravacao etapas;
        if (!numerado) {
            etapas.antesAplicar = [&](std::size_t) {
                // Runs inside the save. If the proposal was 58 and another station has stored 58
                // meanwhile, this finds 59 and both the row and the slip are redone with it. A
                // title that already had its number skips this step.
                const int numero = numero_documento_boleto(c, dm->Firebird.openTransaction());
                if (numero != cds_.fieldByName("NUMERO_DOCUMENTO_BOLETO").asInteger()) {
                    anota_boleto(c, numero, boleto);
                }
            };
        }
        RepeticaoGravacao repeticao;
        repeticao.numerado = &cds_;
        bool gravou = false;
        try {
            gravou = salva_alteracoes(dm->Firebird, {&cds_}, repeticao, etapas);
        } catch (...) {
            // The row's pending changes are dropped on an exception and on a refused save alike;
            // otherwise they would be sent along with the next instalment.
            descarta_pendentes();
            throw;
        }
        if (!gravou) {
            descarta_pendentes();
        }
        return gravou;
    }

    // cancel() ends an edit in progress, and cancelUpdates() then undoes what was already posted
    // but not saved.
    void descarta_pendentes() {
        cds_.cancel();
        if (cds_.changeCount() > 0) {
            cds_.cancelUpdates();
        }
    }

    // The opening text depends on cobranca_13_salario. The contact block with the signature is
    // added only when the current company is the software house itself; others send the short
    // text.
    QString corpo_email() const {
        const QString quebra = QStringLiteral("\r\n");
        QString corpo = QStringLiteral("Prezado Cliente:") + quebra + QStringLiteral("\n\n        ") +
                        (cobranca_13_salario ? QStringLiteral("Segue em Anexo o Boleto Bancário Referente ao 13º Salário da "
                                                              "Mensalidade do Sistema.")
                                             : QStringLiteral("Segue em Anexo o Boleto Bancário Referente a Mensalidade do Sistema.")) +
                        quebra + QStringLiteral("\n");
        const auto empresa = [](const char* coluna) { return dm->qryempresa.fieldByName(coluna).asString().trimmed(); };
        const QString cnpj = empresa("CNPJ_CPF");
        // Compared both as written and digits only, because the company may be registered in
        // either form. A blank number does not match.
        const QString cnpj_casa = QString::fromUtf8(kSoftwareHouse.cnpj);
        // The house's own company, registered with or without the separators.
        if (cnpj.isEmpty() || (cnpj != cnpj_casa && cnpj != extrai_somente_numeros(cnpj_casa))) {
            return corpo;
        }
        // The user's dataset may be closed; name and department are then left blank in the
        // signature.
        const auto usuario = [](const char* coluna) {
            return dm->qryusuario_sistema.active() && !dm->qryusuario_sistema.isEmpty()
                       ? dm->qryusuario_sistema.fieldByName(coluna).asString().trimmed()
                       : QString();
        };
        corpo += QStringLiteral("        Solicitação de Alteração de Cadastro, Cópia da Segunda Via da Nota Fiscal Eletrônica, "
                                "Boleto Bancário, ou demais Assuntos do Financeiro, deverão ser Encaminhados para o e-mail ") +
                 email_suporte_tecnico + quebra + QStringLiteral("\n\n") + QStringLiteral("SAUDAÇÕES") + quebra +
                 QStringLiteral("\n") + QString::fromUtf8(kSoftwareHouse.nome) + quebra + empresa("ENDERECO") +
                 QStringLiteral(", ") + empresa("NUMERO") + quebra + empresa("BAIRRO") + quebra + empresa("CEP") +
                 QStringLiteral(" - ") + empresa("NOME_CIDADE") + QStringLiteral(" - ") + empresa("ESTADO") + quebra +
                 QStringLiteral("Fone..: ") + empresa("FONE_01") + QStringLiteral("  Fax..: ") + empresa("FAX") + quebra +
                 QStringLiteral("\n") + usuario("NOME") + quebra + usuario("DESCRICAO_DEPARTAMENTO_EMPRESA") + quebra;
        return corpo;
    }

    // Prefers the customer's finance address and falls back to the general one. With neither it
    // tells the user and returns, so the run goes on and the saved PDF stays in the folder.
    void envia_boleto(const QString& arquivo) {
        QString para = titulo_texto("EMAIL_FINANCEIRO_CLIENTE");
        if (para.isEmpty()) {
            para = titulo_texto("EMAIL_CLIENTE");
        }
        if (para.isEmpty()) {
            mostra_mensagem(QStringLiteral("O Cliente  ") + titulo_texto("NOME_CLIENTE") +
                            QStringLiteral("\nNão Possui um E-mail Cadastrado. Verifique..."));
            return;
        }
        envia_email(dm->Firebird, QStringLiteral("Comunicado da Emissão do Boleto Bancário"), corpo_email(),
                    QStringLiteral("Normal"), QStringLiteral("Comunicado Boleto"), {para}, {arquivo});
    }

    // Settles account, folder and destination before the first title is touched, since each title
    // is saved as it is issued. Leaving early up to that point changes no title.
    void btnimprimirClick() {
        ContaBoleto c;
        // The typed account is used when neither the opener nor the first title supplied one; it
        // must exist and be configured for slips.
        if (conta_ <= 0) {
            const int digitada = conta_digitada();
            if (digitada <= 0 || !c.le(digitada)) {
                edtconta_->setFocus();
                mostra_mensagem(QStringLiteral("Conta não Informado. Preencha o Campo para Continuar..."));
                return;
            }
            if (c.texto("GERA_BOLETO_BANCARIO") != QLatin1String("2")) {
                edtconta_->setFocus();
                mostra_mensagem(QStringLiteral("A Conta ") + c.texto("DESCRICAO") +
                                QStringLiteral(" não está Configurada para Gerar Boleto Bancário. Verifique..."));
                return;
            }
            // Kept in the member because the numbering query and the title's account column both
            // take it from there.
            conta_ = digitada;
        } else if (!c.le(conta_)) {
            mostra_mensagem(QStringLiteral("Conta não Informado. Preencha o Campo para Continuar..."));
            return;
        }
        const QString pasta = pasta_temp();
        if (pasta.isEmpty()) {
            return;
        }
        // Cleared once before the loop, so the files of this run stay together and none of an
        // earlier run is mistaken for them.
        remove_boletos_anteriores(pasta);

        int destino = contador_linhas_impressao;
        // The opener can choose the destination beforehand: 5 (PDF and mail) in a contract run, 4
        // (PDF only) otherwise. Any other value brings up the destination dialog.
        const int preset = contrato() ? 5 : 4;
        if (destino != preset) {
            mostra_destino(this, [](TfrmDestino& d) {
                d.cbdos->setChecked(false);
                d.cbdos->setEnabled(false);
            });
            titulo_tela_atual = kTitulo;
            // The dialog answers through the same global, so it is read again.
            destino = contador_linhas_impressao;
        }
        std::optional<report::PrintOptions> impressora;
        if (destino == 2) {
            impressora = forms::impressora_relatorios;
        }
        le_configuracao_boleto(caminho_arquivo_ini(), diretorio_programa);

        for (cds_.first(); !cds_.eof(); cds_.next()) {
            const bool produz = destino == 1 || destino == 2 || destino == 3 || destino == 4 || destino == 5;
            try {
                std::unique_ptr<TgbTitulo> boleto;
                // With any other destination the slip is only filled, not saved or output, so the
                // title gets no number; data the bank's rules refuse is still reported.
                if (!produz) {
                    preenche(c, numero_documento_boleto(c, nullptr));
                    continue;
                }
                // Asked at the first title only; the chosen printer then serves the rest of the
                // run.
                if (destino == 3 && !impressora) {
                    impressora = forms::escolhe_impressora_relatorios(this);
                    if (!impressora) {
                        break;  // the set-up was left: nothing printed
                    }
                }
                // A boleto whose address the bank will refuse is not numbered: the clerk mends the
                // customer first. The payer's number keeps its printed rule (the kind unchanged).
                const QString falta =
                    dados_sacado_invalidos([this](const char* campo) { return titulo_texto(campo); }, false);
                // Thrown before grava, so no number is used up. The catch below shows the text and
                // ends the run, leaving the later instalments for the next attempt.
                if (!falta.isEmpty()) {
                    throw ParadaBoleto{QStringLiteral("O Boleto do Cliente ") + titulo_texto("NOME_CLIENTE") +
                                       QStringLiteral(" não pode ser Gerado: ") + falta +
                                       QStringLiteral(".\r\n\nCorrija o Cadastro do Cliente em \"1.1 - Pessoas\" e "
                                                      "Imprima o Boleto Novamente.")};
                }
                // Output comes only after a successful save, so no slip goes out with a number the
                // title does not hold. A failed save skips this instalment and goes on.
                if (!grava(c, boleto)) {
                    continue;
                }
                // Optional hook: when set, it receives the finished slip after the save and before
                // the output.
                if (boleto_preenchido) {
                    boleto_preenchido(*boleto);
                }
                const QString arquivo =
                    QStringLiteral("Boleto_") + pad(QString::number(cds_.fieldByName("PARCELA").asInteger()), 2) + QStringLiteral(".pdf");
                switch (destino) {
                case 1:
                    boleto->VisualizaBoleto(this);
                    break;
                case 2:
                case 3:
                    boleto->ImprimeBoleto(impressora->printerName);
                    break;
                case 4:
                    boleto->SalvaBoletoPDF(pasta, arquivo);
                    break;
                case 5:
                    boleto->SalvaBoletoPDF(pasta, arquivo);
                    // The file must be written first, since it is the attachment.
                    envia_boleto(QDir(pasta).filePath(arquivo));
                    break;
                default:
                    break;
                }
            } catch (const ParadaBoleto& p) {
                mostra_mensagem(p.mensagem);
                // Ends the run, not just this title: an account that cannot issue one slip would
                // fail the same way for the next. Instalments already issued keep their numbers.
                break;
            } catch (const ErroBoleto& e) {
                mostra_mensagem(e.mensagem());
                break;
            }
        }
        // The window closes after the loop whether it finished or was stopped by a message.
        titulo_tela_atual = kTitulo;
        close_when_done();
    }

    void close_when_done() {
        // A window that was never shown has nothing to close, so only its result is set for the
        // caller.
        if (isVisible()) {
            accept();
        } else {
            setResult(QDialog::Accepted);
        }
    }

    // Declared before cds_, which is given its address: members are destroyed in reverse order, so
    // the dataset goes first.
    db::Provider provider_;
    db::ClientDataSet cds_;
    // Zero means that no account is settled yet; a positive value takes precedence over the typed
    // field when printing.
    int conta_ = 0;
    bool mostrada_uma_vez_ = false;
    QLineEdit* edtconta_ = nullptr;
    QToolButton* sbconta_ = nullptr;
    QLineEdit* edtdescricao_conta_ = nullptr;
    QLineEdit* edtagencia_ = nullptr;
    QLineEdit* edtnumero_conta_ = nullptr;
    QPushButton* btnimprimir_ = nullptr;
};

}  // namespace

void registra_tela_impressao_boleto_bancario() {
    // The window is built when the screen is opened, and its constructor then reads the document
    // and account globals, so openers must fill them first.
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_contas_receber_impressao_boleto_bancario>(pai);
    });
}

}  // namespace zx
