/*
 * Exports supplier titles to a semicolon-separated file, either the payments made in a period or
 * the titles that still had a balance on a past date. A click on "Exportar" checks the dates, runs
 * one of two queries in the reports' transaction and, once a row is found, opens the progress
 * window and makes the folder. ArquivoDuplicatas then turns the rows into bytes in memory, and the
 * file itself is written after the last row. Two small guard types end the transaction and the
 * progress window on the early returns too, so their place among the local variables matters.
 */
#include "finance/banking/umov_exportacao_duplicatas.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/campo_csv.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/db/win1252.h"
#include "platform/ui/formato.h"
#include "sales/botao_janela.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <string>
#include <string_view>

namespace zx::bancario {

namespace {

const QString kTelaExportacaoDuplicatas = QStringLiteral("frmmov_exportacao_duplicatas");
const QString kTituloExportacaoDuplicatas = QStringLiteral("Exportação de dados da NFE");

// Every payment of the period. The order is ours: the file reads by day, then by title.
constexpr const char* kDuplicatasPagas = R"sql(SELECT P.NUMERO, P.PARCELA, F.CNPJ_CPF, F.NOME,
       I.DATA_PAGAMENTO, I.VALOR_PAGO, I.JUROS_PAGO, I.DESCONTO_CONCEDIDO,
       CC.DESCRICAO AS CONTA_PAGAMENTO
  FROM MOV_CONTAS_PAGAR P
  JOIN MOV_IT_CONTAS_PAGAR I ON I.EMPRESA = P.EMPRESA AND I.DOCUMENTO = P.DOCUMENTO
       AND I.FORNECEDOR = P.FORNECEDOR AND I.NUMERO = P.NUMERO AND I.SERIE = P.SERIE
       AND I.PARCELA = P.PARCELA
  LEFT JOIN CAD_PESSOA F ON F.CADASTRO = P.FORNECEDOR
  LEFT JOIN CAD_CONTA CC ON CC.EMPRESA = I.EMPRESA AND CC.CADASTRO = I.CONTA
 WHERE P.EMPRESA = :EMPRESA
   AND I.DATA_PAGAMENTO BETWEEN :INICIAL AND :FINAL
 ORDER BY I.DATA_PAGAMENTO, P.NUMERO, P.PARCELA, P.FORNECEDOR, P.DOCUMENTO, P.SERIE, I.SEQ)sql";

// Every title issued by the final date with all its payments; what was paid after that date
// is given back to today's balance to find the balance of that day. A missing amount in a
// payment counts as 0 rather than losing the whole payment from the sum.
constexpr const char* kDuplicatasAbertas = R"sql(SELECT P.NUMERO, P.PARCELA, F.CNPJ_CPF, F.NOME,
       I.DATA_PAGAMENTO, I.VALOR_PAGO, I.JUROS_PAGO, I.DESCONTO_CONCEDIDO, P.VALOR, P.SALDO,
       (SELECT SUM(COALESCE(X.VALOR_PAGO, 0) + COALESCE(X.DESCONTO_CONCEDIDO, 0) -
                   COALESCE(X.JUROS_PAGO, 0))
          FROM MOV_IT_CONTAS_PAGAR X
         WHERE X.EMPRESA = P.EMPRESA AND X.DOCUMENTO = P.DOCUMENTO
           AND X.FORNECEDOR = P.FORNECEDOR AND X.NUMERO = P.NUMERO AND X.SERIE = P.SERIE
           AND X.PARCELA = P.PARCELA AND X.DATA_PAGAMENTO > :FINAL_1) AS VALOR_PAGO_POSTERIOR
  FROM MOV_CONTAS_PAGAR P
  LEFT JOIN MOV_IT_CONTAS_PAGAR I ON I.EMPRESA = P.EMPRESA AND I.DOCUMENTO = P.DOCUMENTO
       AND I.FORNECEDOR = P.FORNECEDOR AND I.NUMERO = P.NUMERO AND I.SERIE = P.SERIE
       AND I.PARCELA = P.PARCELA
  LEFT JOIN CAD_PESSOA F ON F.CADASTRO = P.FORNECEDOR
 WHERE P.EMPRESA = :EMPRESA
   AND P.EMISSAO <= :FINAL
 ORDER BY P.NUMERO, P.PARCELA, P.FORNECEDOR, P.DOCUMENTO, P.SERIE, I.DATA_PAGAMENTO, I.SEQ)sql";

// The order of these titles must follow the order in which ArquivoDuplicatas::linha() writes its
// columns, since nothing ties the two together. The tenth title, for the payment account, goes
// with com_conta_.
constexpr const char* kCabecalhoPagas =
    "Nº Duplicata;Parcela;CPF/CNPJ;Nome Fornecedor;Nota Fiscal;Data do Pagamento;Valor Pago;"
    "Multa/Juros;Descontos;Conta Pagamento";
constexpr const char* kCabecalhoAbertas =
    "Nº Duplicata;Parcela;CPF/CNPJ;Nome Fornecedor;Nota Fiscal;Data do Pagamento;Valor Pago;"
    "Multa/Juros;Descontos";

// Gives day, month and year without separators, since the slashes of a written date can't stand in
// a file name: the 5th of March begins 0503.
QString digitos_data(const QDate& d) {
    return d.toString(QStringLiteral("ddMMyyyy"));
}

// Builds the file's lines from the query's rows, in Windows-1252 as the database gives them.
class ArquivoDuplicatas {
public:
    // Looks up the column positions once instead of by name for each row. Only a reference to the
    // statement is kept, so the statement has to outlive this object and be on a row whenever
    // linha() is called.
    ArquivoDuplicatas(const db::Statement& st, bool com_conta, bool mascara_cnpj)
        : st_(st), com_conta_(com_conta), mascara_cnpj_(mascara_cnpj) {
        numero_ = st.fieldIndex("NUMERO");
        parcela_ = st.fieldIndex("PARCELA");
        cnpj_ = st.fieldIndex("CNPJ_CPF");
        nome_ = st.fieldIndex("NOME");
        data_ = st.fieldIndex("DATA_PAGAMENTO");
        valor_ = st.fieldIndex("VALOR_PAGO");
        juros_ = st.fieldIndex("JUROS_PAGO");
        desconto_ = st.fieldIndex("DESCONTO_CONCEDIDO");
        conta_ = com_conta ? st.fieldIndex("CONTA_PAGAMENTO") : -1;
    }

    // The literal is UTF-8 while the rows' text arrives as Windows-1252, so the titles are
    // converted to keep one encoding in the file. The break is written at once, so a file whose
    // rows are all skipped still ends after its header line.
    void cabecalho(const char* texto) {
        bytes_ += db::toWin1252(QString::fromUtf8(texto));
        bytes_ += "\r\n";
    }
    // The current row's line waits: only the line of the query's last row goes without a break.
    void linha() {
        // Settles the break owed by the previous line before this one starts. Two kept rows A and
        // B give A, break, B with nothing after B; if B is skipped instead, the file ends with a
        // break after A.
        quebra_pendente();
        inteiro(numero_);
        inteiro(parcela_);
        cnpj();
        texto(nome_);
        // NUMERO is written a second time, to fill the "Nota Fiscal" column.
        inteiro(numero_);
        data(data_);
        numero(valor_);
        numero(juros_);
        numero(desconto_);
        if (com_conta_) {
            texto(conta_);
        }
        pendente_ = true;
    }
    // A skipped row: the line before it is no longer the last one.
    void pula() { quebra_pendente(); }
    const std::string& bytes() const { return bytes_; }

private:
    // Writes the owed break at most once: clearing the flag means several skipped rows in
    // succession add no blank lines.
    void quebra_pendente() {
        if (pendente_) {
            bytes_ += "\r\n";
            pendente_ = false;
        }
    }
    // A null leaves the column empty but still writes its semicolon, so later values stay under
    // their titles; numero() and data() do the same.
    void inteiro(int i) {
        const db::Value& v = st_.field(i);
        if (!v.isNull()) {
            bytes_ += std::to_string(v.asInt64());
        }
        bytes_ += ';';
    }
    void numero(int i) {
        const db::Value& v = st_.field(i);
        if (!v.isNull()) {
            bytes_ += ui::formataNumero(v.asDouble(), QString()).toStdString();
        }
        bytes_ += ';';
    }
    void data(int i) {
        const db::Value& v = st_.field(i);
        if (!v.isNull()) {
            bytes_ += ui::formataData(v.asDate()).toStdString();
        }
        bytes_ += ';';
    }
    void texto(int i) { campo(st_.field(i).textView()); }
    void cnpj() {
        const std::string_view t = st_.field(cnpj_).textView();
        if (mascara_cnpj_) {
            campo(t);
            return;
        }
        // Keeps the digits alone, so 12.345.678/0001-95 becomes 12345678000195. Digits hold no
        // semicolon or quote, which is why this branch writes straight to the buffer instead of
        // going through campo().
        for (char c : t) {
            if (c >= '0' && c <= '9') {
                bytes_ += c;
            }
        }
        bytes_ += ';';
    }
    void campo(std::string_view t) { acrescenta_campo_csv(bytes_, t); }

    const db::Statement& st_;
    bool com_conta_;
    bool mascara_cnpj_;
    int numero_ = -1, parcela_ = -1, cnpj_ = -1, nome_ = -1, data_ = -1, valor_ = -1, juros_ = -1,
        desconto_ = -1, conta_ = -1;
    std::string bytes_;
    bool pendente_ = false;
};

// The reports' transaction, started for this read when idle and ended after it.
class LeituraRelatorio {
public:
    // Nothing is started here; the flag only records that the transaction was idle beforehand. If
    // it was already active, whoever started it keeps the right to end it and the destructor
    // leaves it alone.
    LeituraRelatorio() : iniciada_(!dm->trgeral.active()) {}
    ~LeituraRelatorio() {
        // An exception leaving a destructor would end the program, so a failed commit stays
        // inside.
        try {
            if (iniciada_ && dm->trgeral.active()) {
                dm->trgeral.commit();  // it only read
            }
        } catch (...) {
            // Nothing was written through it; the attachment ends it on its own.
        }
    }
    LeituraRelatorio(const LeituraRelatorio&) = delete;
    LeituraRelatorio& operator=(const LeituraRelatorio&) = delete;

private:
    bool iniciada_;
};

// The progress window goes away before any message and on any error.
class Progresso {
public:
    Progresso() { inicia_barra_progresso(0, QStringLiteral("Exportando os Dados. Aguarde...")); }
    ~Progresso() { finaliza(); }
    Progresso(const Progresso&) = delete;
    Progresso& operator=(const Progresso&) = delete;
    // Can be called more than once: the first call closes the window, and the later one from the
    // destructor finds ativo_ false and does nothing.
    void finaliza() {
        if (ativo_) {
            ativo_ = false;
            finaliza_barra_progresso();
        }
    }

private:
    bool ativo_ = true;
};

QLineEdit* campo_data(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    // With this mask the edit's text keeps its two slashes even when nothing is typed, so an
    // isEmpty() test wouldn't find a missing date; le_data() relies on the parser instead.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setFixedWidth(90);
    return e;
}

}  // namespace

Tfrmmov_exportacao_duplicatas::Tfrmmov_exportacao_duplicatas(QWidget* pai) : ui::Janela(pai) {
    setObjectName(kTelaExportacaoDuplicatas);
    setWindowTitle(kTituloExportacaoDuplicatas);
    titulo_tela_atual = kTituloExportacaoDuplicatas;
    carrega_dados_sessao();

    auto* gbperiodo = new QGroupBox(QStringLiteral("Período"), this);
    gbperiodo->setObjectName(QStringLiteral("gbperiodo"));
    auto* lp = new QHBoxLayout(gbperiodo);
    edtdata_inicial_emissao_ = campo_data(gbperiodo, "edtdata_inicial_emissao");
    edtdata_final_emissao_ = campo_data(gbperiodo, "edtdata_final_emissao");
    lp->addWidget(edtdata_inicial_emissao_);
    lp->addWidget(new QLabel(QStringLiteral("à"), gbperiodo));
    lp->addWidget(edtdata_final_emissao_);
    lp->addStretch();

    auto* gbtipo = new QGroupBox(QStringLiteral("Tipo de Exportação"), this);
    gbtipo->setObjectName(QStringLiteral("gbtipo_exportacao"));
    auto* lt = new QVBoxLayout(gbtipo);
    rbduplicatas_pagas_ = new QRadioButton(QStringLiteral("Duplicatas pagas"), gbtipo);
    rbduplicatas_pagas_->setObjectName(QStringLiteral("rbduplicatas_pagas"));
    rbduplicatas_aberto_retroativo_ =
        new QRadioButton(QStringLiteral("Duplicatas em aberto (retroativo)"), gbtipo);
    rbduplicatas_aberto_retroativo_->setObjectName(
        QStringLiteral("rbduplicatas_aberto_retroativo"));
    lt->addWidget(rbduplicatas_pagas_);
    lt->addWidget(rbduplicatas_aberto_retroativo_);

    cbutiliza_mascara_cnpj_ = new QCheckBox(QStringLiteral("Utilizar máscara no CNPJ"), this);
    cbutiliza_mascara_cnpj_->setObjectName(QStringLiteral("cbutiliza_mascara_cnpj"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(botao_janela(this, "btnexportar", QStringLiteral("Exportar"),
                                   [this] { btnexportarClick(); }));
    botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));

    auto* l = new QVBoxLayout(this);
    l->addWidget(gbperiodo);
    l->addWidget(gbtipo);
    l->addWidget(cbutiliza_mascara_cnpj_);
    l->addLayout(botoes);

    // Entering a date selects it whole, however the focus came (a click included).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora == edtdata_inicial_emissao_ || agora == edtdata_final_emissao_) {
            // Queued because a mouse press goes on to place the cursor after the focus has
            // changed, which would drop a selection made at once. The cast holds since the pointer
            // has just been compared with the two edits.
            QMetaObject::invokeMethod(static_cast<QLineEdit*>(agora), &QLineEdit::selectAll,
                                      Qt::QueuedConnection);
        }
    });

    exige_privilegio_tela(dm->Firebird, *this, [this] { FormShow(); });
}

void Tfrmmov_exportacao_duplicatas::FormShow() {
    rbduplicatas_pagas_->setChecked(true);
    edtdata_inicial_emissao_->setFocus();
}

bool Tfrmmov_exportacao_duplicatas::le_data(QLineEdit* edit, const QString& rotulo, QDate& data) {
    const std::optional<QDate> d = ui::leData(edit->text().trimmed());
    if (!d) {
        mostra_mensagem(rotulo + QStringLiteral(" não Informado ou Inválido. Verifique..."));
        edit->setFocus();
        return false;
    }
    data = *d;
    return true;
}

QString Tfrmmov_exportacao_duplicatas::prepara_pasta(const QString& pasta) {
    // No folder named would put the file at the root of the disk.
    if (pasta.trimmed().isEmpty()) {
        return QStringLiteral(
            "O diretório de criação do arquivo não existe.\rVerifique nas configurações do "
            "sistema o campo: \"Diretório de Exportação do Arquivo de Produtos do Site\".");
    }
    // Tests for the folder first because mkdir() also returns false when it already exists. A
    // plain file of that name fails both tests and ends in the error below.
    if (QFileInfo(pasta).isDir() || QDir().mkdir(pasta)) {
        return {};
    }
    return QStringLiteral("Ocorreu um erro ao criar o diretório: ") + pasta +
           QStringLiteral(". Verifique...");
}

void Tfrmmov_exportacao_duplicatas::btnexportarClick() {
    const bool pagas = rbduplicatas_pagas_->isChecked();
    QDate inicial, final_;
    if (pagas && !le_data(edtdata_inicial_emissao_, QStringLiteral("Data Inicial"), inicial)) {
        return;
    }
    if (!le_data(edtdata_final_emissao_, QStringLiteral("Data Final"), final_)) {
        return;
    }

    // Must be declared before the statement: locals are destroyed in reverse, so the statement
    // goes first and the commit follows, on the early returns as well.
    LeituraRelatorio leitura;
    db::Statement st(dm->Relatorios, pagas ? kDuplicatasPagas : kDuplicatasAbertas, &dm->trgeral);
    st.param("EMPRESA") = empresa_atual;
    if (pagas) {
        st.param("INICIAL") = inicial;
        st.param("FINAL") = final_;
    } else {
        st.param("FINAL") = final_;
        st.param("FINAL_1") = final_;
    }
    st.execute();
    // Fetches the first row, which the loop below then handles before calling next() again. An
    // initial date after the final one also ends here, since BETWEEN then matches nothing.
    if (!st.next()) {
        mostra_mensagem(
            QStringLiteral("Deve existir pelo menos um registro para realizar a exportação!"));
        return;
    }

    Progresso progresso;
    const QString pasta = dm->qryempresa.fieldByName("DIRETORIO_ARQUIVO_SITE").asString();
    if (const QString erro = prepara_pasta(pasta); !erro.isEmpty()) {
        progresso.finaliza();
        mostra_mensagem(erro);
        return;
    }
    // Both names begin with the slash that joins them to the folder. The same type and dates give
    // the same name, so exporting again replaces the earlier file.
    const QString nome = pagas ? QStringLiteral("/duplicatas_pagas_") + digitos_data(inicial) +
                                     QStringLiteral("_") + digitos_data(final_) +
                                     QStringLiteral(".csv")
                               : QStringLiteral("/duplicatas_em_aberto_ate_") +
                                     digitos_data(final_) + QStringLiteral(".csv");

    ArquivoDuplicatas arquivo(st, pagas, cbutiliza_mascara_cnpj_->isChecked());
    arquivo.cabecalho(pagas ? kCabecalhoPagas : kCabecalhoAbertas);
    const int saldo = st.fieldIndex("SALDO");
    const int posterior = st.fieldIndex("VALOR_PAGO_POSTERIOR");
    // Example: a title now at balance 0 had one payment after the final date, of 40 with a
    // discount of 10 and interest of 5. The query gives back 40 + 10 - 5 = 45, so the title was
    // open that day and its rows are written. Interest is subtracted because it was paid on top of
    // the title's amount. The sum is rounded so that a tiny floating-point remainder doesn't count
    // as a balance.
    do {
        // A title settled by the final date is left out with every one of its payments.
        if (!pagas &&
            arredonda_valor(st.field(saldo).asDouble() + st.field(posterior).asDouble()) <= 0) {
            arquivo.pula();
        } else {
            arquivo.linha();
        }
    } while (st.next());
    st.close();

    // Written whole or not at all: a failed write leaves an earlier file of that name as it was.
    QSaveFile f(pasta + nome);
    const std::string& bytes = arquivo.bytes();
    // Opened without text mode, so the breaks already in the buffer aren't translated. Until
    // commit() succeeds the data sits in a temporary file, which is dropped when f is destroyed.
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !f.commit()) {
        progresso.finaliza();
        mostra_mensagem(QStringLiteral("Ocorreu um erro ao gravar o arquivo: ") + pasta + nome +
                        QStringLiteral(". Verifique..."));
        return;
    }
    progresso.finaliza();
    mostra_mensagem(QStringLiteral("Arquivo gerado com sucesso!\rSalvo em ") + pasta +
                    QStringLiteral("\r") + nome);
}

void registra_tela_exportacao_duplicatas() {
    registerScreen(kTelaExportacaoDuplicatas, kTituloExportacaoDuplicatas,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_exportacao_duplicatas>(pai);
                   });
}

}  // namespace zx::bancario
