/*
 * Builds the export window, turns its four optional filters into one query over the purchase
 * invoices, and packs the stored XML files found into a ZIP. Control runs from btngerarClick:
 * valida_filtros reads the fields into a Filtros, exporta builds the SQL, copies the files and
 * names the archive, and envia_email_contabilidade mails it. The archive's path is the link
 * between the last two steps: it stays empty when the query finds no invoice or the user declines
 * the export, and the mail step then does nothing. The supplier lookup talks to the person screen
 * through shared globals, above all codigo_retorno, which must be zeroed before that screen opens.
 */
#include "purchasing/umov_exportacao_nfe_compra.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/empresa_fiscal.h"
#include "common/envio_email.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/filtros_exportacao.h"
#include "platform/db/statement.h"
#include "platform/os/zip_archive.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zx {

namespace exportacao_nfe_compra {

// Used both as the window's title and as the title under which the screen is registered, so the
// two cannot drift apart.
const QString kTitulo = QStringLiteral("Exportação das Notas Fiscais Eletrônicas");

// The parent owns the new field. The object name is set here because widgets of these windows are
// identified by it.
QLineEdit* campo(QWidget* pai, const char* nome, int largura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setFixedWidth(largura);
    return e;
}

// Underscores take the place of slashes because the result becomes part of a folder name: 5 March
// 2024 gives "05_03_2024".
QString data_pasta(const QDate& d) {
    return d.toString(QStringLiteral("dd_MM_yyyy"));
}

// A purchase number: digits only, as many as an INTEGER holds.
std::optional<int> le_numero(const QString& texto) {
    // Nine digits at most keep the value at 999999999 or below, inside the range of an int, so the
    // toInt() below cannot overflow. An empty text, a sign or a letter gives no value rather than
    // 0.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,9}$"));
    if (!digitos.match(texto.trimmed()).hasMatch()) {
        return std::nullopt;
    }
    return texto.trimmed().toInt();
}

}  // namespace exportacao_nfe_compra

using namespace exportacao_nfe_compra;

// An unset optional means that the filter is not applied, and an end value is set only together
// with its start. The supplier has no such state: 0 stands for an empty field, so exporta looks at
// the field's text to decide whether to filter by it. The pointers in valida_filtros write
// straight into this struct.
struct Tfrmmov_exportacao_nfe_compra::Filtros {
    std::optional<QDate> emissao_inicial, emissao_final;
    std::optional<QDate> recebimento_inicial, recebimento_final;
    int fornecedor = 0;
    std::optional<int> numero_inicial, numero_final;
};

Tfrmmov_exportacao_nfe_compra::Tfrmmov_exportacao_nfe_compra(QWidget* pai) : ui::Janela(pai) {
    setObjectName(QStringLiteral("frmmov_exportacao_nfe_compra"));
    setWindowTitle(kTitulo);
    titulo_tela_atual = kTitulo;
    carrega_dados_sessao();

    auto* gbopcao = new QGroupBox(QStringLiteral(" Opções de Filtro "), this);
    gbopcao->setObjectName(QStringLiteral("gbopcao_filtro"));
    auto* grade = new QGridLayout(gbopcao);
    // The fields are created before the filter rows because linha_filtro_exportacao takes them as
    // arguments, together with the row's position in the grid, and returns the check box that
    // governs them.
    edtemissao_inicial_ = campo(this, "edtemissao_inicial", 90);
    edtemissao_final_ = campo(this, "edtemissao_final", 90);
    edtrecebimento_inicial_ = campo(this, "edtrecebimento_inicial", 90);
    edtrecebimento_final_ = campo(this, "edtrecebimento_final", 90);
    edtfornecedor_ = campo(this, "edtfornecedor", 80);
    // At most nine digits can be typed, so the toInt() calls on this field stay within an int. The
    // validator is a child of the field and goes with it.
    edtfornecedor_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,9}")), edtfornecedor_));
    sbfornecedor_ = new QToolButton(this);
    sbfornecedor_->setObjectName(QStringLiteral("sbfornecedor"));
    sbfornecedor_->setText(QStringLiteral("..."));
    sbfornecedor_->setToolTip(QStringLiteral("Consulta"));
    edtnome_fornecedor_ = campo(this, "edtnome_fornecedor", 320);
    // The name is shown for information only. It changes through mostraFornecedor, saiFornecedor
    // and btnlimparClick, so it follows the code beside it.
    edtnome_fornecedor_->setReadOnly(true);
    edtnumero_inicial_ = campo(this, "edtnumero_inicial", 90);
    edtnumero_final_ = campo(this, "edtnumero_final", 90);
    for (QLineEdit* d :
         {edtemissao_inicial_, edtemissao_final_, edtrecebimento_inicial_, edtrecebimento_final_}) {
        // Ten characters are the length of a date written as 31/12/2024.
        d->setMaxLength(10);
    }
    cbemissao_ =
        forms::linha_filtro_exportacao(gbopcao, grade, 0, "cbemissao", QStringLiteral("Emissão"),
                                       {edtemissao_inicial_, edtemissao_final_});
    cbrecebimento_ = forms::linha_filtro_exportacao(
        gbopcao, grade, 1, "cbrecebimento", QStringLiteral("Recebimento"),
        {edtrecebimento_inicial_, edtrecebimento_final_});
    cbfornecedor_ = forms::linha_filtro_exportacao(
        gbopcao, grade, 2, "cbfornecedor", QStringLiteral("Fornecedor"),
        {edtfornecedor_, sbfornecedor_, edtnome_fornecedor_});
    cbnumero_ =
        forms::linha_filtro_exportacao(gbopcao, grade, 3, "cbnumero", QStringLiteral("Número"),
                                       {edtnumero_inicial_, edtnumero_final_});

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    // The action is copied into the connected lambda because the parameter acao is gone once this
    // helper returns, long before the first click. Without auto-default off, Enter in a field of
    // the dialog would press one of these buttons.
    const auto botao = [&](const char* nome, const QString& legenda, std::function<void()> acao) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b);
        connect(b, &QPushButton::clicked, this, [acao] { executa(acao); });
    };
    botao("btngerar", QStringLiteral("Gerar"), [this] { btngerarClick(); });
    botao("btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); });
    botao("btnsair", QStringLiteral("Sair"), [this] { reject(); });

    auto* l = new QVBoxLayout(this);
    l->addWidget(gbopcao);
    l->addLayout(botoes);

    // editingFinished comes on Enter and on loss of focus, so the name is looked up whenever the
    // user leaves the code, including on the way to a button.
    connect(edtfornecedor_, &QLineEdit::editingFinished, this,
            [this] { executa([this] { saiFornecedor(); }); });
    connect(sbfornecedor_, &QToolButton::clicked, this,
            [this] { executa([this] { consultaFornecedor(); }); });
    // F4 is tied to the window as a whole, so the focus is tested here: it opens the lookup from
    // the supplier's code or name and does nothing elsewhere.
    defineTecla(Qt::Key_F4, [this] {
        if (focusWidget() == edtfornecedor_ || focusWidget() == edtnome_fornecedor_) {
            consultaFornecedor();
        }
    });
}

void Tfrmmov_exportacao_nfe_compra::showEvent(QShowEvent* e) {
    ui::Janela::showEvent(e);
    // A show event can come more than once in the life of a window. The flag limits the clearing
    // to the first, so filters already typed survive a later hide and show.
    if (!mostrada_) {
        mostrada_ = true;
        btnlimparClick();
    }
}

void Tfrmmov_exportacao_nfe_compra::btnlimparClick() {
    // The boxes are cleared first and the fields after them. Both are needed: exporta filters by
    // the values that valida_filtros reads from the fields, not by the ticks, so a value left
    // behind would narrow the next export.
    for (QCheckBox* cb : {cbemissao_, cbrecebimento_, cbfornecedor_, cbnumero_}) {
        cb->setChecked(false);
    }
    for (QLineEdit* e :
         {edtemissao_inicial_, edtemissao_final_, edtrecebimento_inicial_, edtrecebimento_final_,
          edtfornecedor_, edtnome_fornecedor_, edtnumero_inicial_, edtnumero_final_}) {
        e->clear();
    }
    cbemissao_->setFocus();
}

// A ticked box is checked as the user sees it; a cleared box whose fields still hold a value
// still restricts the export, so its value is checked the same way (its box ticked again to
// show the field at fault).
bool Tfrmmov_exportacao_nfe_compra::valida_filtros(Filtros& f) {
    // Returns false so that each failed check can end with "return falha(...)". The focus is set
    // after the message, so that the cursor is in the faulty field when the user comes back to the
    // window.
    const auto falha = [](QCheckBox* cb, QWidget* campo, const QString& texto) {
        cb->setChecked(true);
        mostra_mensagem(texto);
        campo->setFocus();
        return false;
    };
    // At least one tick is required, which keeps an untouched window from exporting every purchase
    // invoice of the company.
    if (!cbemissao_->isChecked() && !cbrecebimento_->isChecked() && !cbfornecedor_->isChecked() &&
        !cbnumero_->isChecked()) {
        mostra_mensagem(
            QStringLiteral("Você deve informar pelo menos uma opção de filtro. Verifique..."));
        cbemissao_->setFocus();
        return false;
    }
    // One row per date filter: the widgets to read, the places in Filtros to fill and the four
    // messages. Both periods go through the same checks, and a third would need only another row.
    struct Periodo {
        QCheckBox* cb;
        QLineEdit *inicial, *final_;
        std::optional<QDate>*de, *ate;
        const char *vazia, *invalida, *final_invalida, *invertida;
    };
    const Periodo periodos[] = {
        {cbemissao_, edtemissao_inicial_, edtemissao_final_, &f.emissao_inicial, &f.emissao_final,
         "Data inicial não informada. Verifique...", "Data inicial inválida. Verifique...",
         "Data final inválida. Verifique...",
         "A data inicial não pode ser maior que a data final. Verifique..."},
        {cbrecebimento_, edtrecebimento_inicial_, edtrecebimento_final_, &f.recebimento_inicial,
         &f.recebimento_final, "Data de recebimento inicial não informada. Verifique...",
         "Data de recebimento inicial inválida. Verifique...",
         "Data de recebimento final inválida. Verifique...",
         "A data de recebimento inicial não pode ser maior que a data final. Verifique..."},
    };
    for (const Periodo& p : periodos) {
        const QString ini = p.inicial->text().trimmed();
        const QString fim = p.final_->text().trimmed();
        // The start date decides whether the period exists at all. With the box ticked an empty
        // start is refused; with it cleared the period is skipped and both optionals stay unset,
        // whatever the end field holds.
        if (ini.isEmpty()) {
            if (p.cb->isChecked()) {
                return falha(p.cb, p.inicial, QString::fromUtf8(p.vazia));
            }
            continue;
        }
        *p.de = ui::leData(ini);
        if (!*p.de) {
            return falha(p.cb, p.inicial, QString::fromUtf8(p.invalida));
        }
        // The end is optional. A start alone later becomes an equality in exporta, that is, a
        // single day, while equal start and end dates pass here and give a range of one day.
        if (!fim.isEmpty()) {
            *p.ate = ui::leData(fim);
            if (!*p.ate) {
                return falha(p.cb, p.final_, QString::fromUtf8(p.final_invalida));
            }
            if (**p.de > **p.ate) {
                return falha(p.cb, p.inicial, QString::fromUtf8(p.invertida));
            }
        }
    }
    const QString fornecedor = edtfornecedor_->text().trimmed();
    // An empty code is an error only when the box is ticked. Otherwise toInt() turns the empty
    // text into 0, and exporta leaves the supplier out because the field is empty.
    if (fornecedor.isEmpty() && cbfornecedor_->isChecked()) {
        return falha(cbfornecedor_, edtfornecedor_,
                     QStringLiteral("Fornecedor não informado. Verifique..."));
    }
    f.fornecedor = fornecedor.toInt();
    const QString ini = edtnumero_inicial_->text().trimmed();
    const QString fim = edtnumero_final_->text().trimmed();
    // The same rule as for the dates: without a start number the filter does not exist, and the
    // end number is not read.
    if (ini.isEmpty()) {
        if (cbnumero_->isChecked()) {
            return falha(cbnumero_, edtnumero_inicial_,
                         QStringLiteral("Número inicial não informado. Verifique..."));
        }
        return true;
    }
    f.numero_inicial = le_numero(ini);
    if (!f.numero_inicial) {
        return falha(cbnumero_, edtnumero_inicial_,
                     QStringLiteral("Número inicial inválido. Verifique..."));
    }
    if (!fim.isEmpty()) {
        f.numero_final = le_numero(fim);
        if (!f.numero_final) {
            return falha(cbnumero_, edtnumero_final_,
                         QStringLiteral("Número final inválido. Verifique..."));
        }
        if (*f.numero_final < *f.numero_inicial) {
            return falha(
                cbnumero_, edtnumero_final_,
                QStringLiteral(
                    "O número inicial não pode ser maior que o número final. Verifique..."));
        }
    }
    return true;
}

void Tfrmmov_exportacao_nfe_compra::btngerarClick() {
    Filtros f;
    if (!valida_filtros(f)) {
        return;
    }
    QString arquivo_compactado;
    // Declining the export does not skip the second question. arquivo_compactado is still empty
    // then, so a "yes" to the mail sends nothing. The fields are cleared at the end whichever
    // answers were given, but they are kept when validation fails.
    if (mostra_confirmacao(
            QStringLiteral("Deseja gerar exportar os arquivos XML das Notas de Compra?"))) {
        exporta(f, arquivo_compactado);
    }
    if (mostra_confirmacao(
            QStringLiteral("Deseja enviar um e-mail dos arquivos XML compactados?"))) {
        envia_email_contabilidade(arquivo_compactado);
    }
    btnlimparClick();
}

bool Tfrmmov_exportacao_nfe_compra::exporta(const Filtros& f, QString& arquivo_compactado) {
    if (f.numero_inicial && f.numero_final && *f.numero_inicial >= *f.numero_final) {
        mostra_mensagem(
            QStringLiteral("O número final deve ser maior do que o número inicial! Verifique..."),
            true);
    }
    // The text grows by one condition per filter in use, and the folder's suffix grows with it, so
    // the folder name tells what was selected. Column and parameter names are literals of this
    // method; what the user typed reaches the query as bound parameters only.
    std::string sql =
        "SELECT IDENTIFICACAO_ARQUIVO_XML, STATUS, FORNECEDOR FROM MOV_NOTA_FISCAL_COMPRA "
        "WHERE EMPRESA = :EMPRESA";
    QString sufixo;
    // Adds one period to both the SQL and the suffix. An issue period from 1 to 31 March 2024
    // gives "EMISSAO BETWEEN :EMISSAO_INICIAL AND :EMISSAO_FINAL" and "_01_03_2024_a_31_03_2024";
    // the first day alone gives "EMISSAO = :EMISSAO_INICIAL" and "_01_03_2024".
    const auto periodo = [&](const std::optional<QDate>& de, const std::optional<QDate>& ate,
                             const char* coluna, const char* parametro, const QString& prefixo) {
        if (!de) {
            return;
        }
        const std::string p = parametro;
        if (ate) {
            sql += std::string("\n    AND ") + coluna + " BETWEEN :" + p + "_INICIAL AND :" + p +
                   "_FINAL";
            sufixo += prefixo + data_pasta(*de) + QStringLiteral("_a_") + data_pasta(*ate);
        } else {
            sql += std::string("\n    AND ") + coluna + " = :" + p + "_INICIAL";
            sufixo += prefixo + data_pasta(*de);
        }
    };
    periodo(f.emissao_inicial, f.emissao_final, "EMISSAO", "EMISSAO", QStringLiteral("_"));
    periodo(f.recebimento_inicial, f.recebimento_final, "RECEBIMENTO", "RECEBIMENTO",
            QStringLiteral("_recebimento_"));
    if (!edtfornecedor_->text().trimmed().isEmpty()) {
        sql += "\n    AND FORNECEDOR = :FORNECEDOR";
        sufixo += QStringLiteral("_fornecedor_") + QString::number(f.fornecedor);
    }
    if (f.numero_inicial) {
        if (f.numero_final) {
            sql += "\n    AND NUMERO BETWEEN :NUMERO_INICIAL AND :NUMERO_FINAL";
            sufixo += QStringLiteral("_numero_%1_a_%2").arg(*f.numero_inicial).arg(*f.numero_final);
        } else {
            sql += "\n    AND NUMERO = :NUMERO_INICIAL";
            sufixo += QStringLiteral("_numero_%1").arg(*f.numero_inicial);
        }
    }
    // From here each parameter is bound under the same condition that put it into the SQL above. A
    // change to one side must be made on the other, or a parameter would be left unbound or set
    // without existing.
    db::Statement st(dm->Firebird, sql);
    st.param("EMPRESA") = empresa_atual;
    if (f.emissao_inicial) {
        st.param("EMISSAO_INICIAL") = *f.emissao_inicial;
        if (f.emissao_final) {
            st.param("EMISSAO_FINAL") = *f.emissao_final;
        }
    }
    if (f.recebimento_inicial) {
        st.param("RECEBIMENTO_INICIAL") = *f.recebimento_inicial;
        if (f.recebimento_final) {
            st.param("RECEBIMENTO_FINAL") = *f.recebimento_final;
        }
    }
    if (!edtfornecedor_->text().trimmed().isEmpty()) {
        st.param("FORNECEDOR") = f.fornecedor;
    }
    if (f.numero_inicial) {
        st.param("NUMERO_INICIAL") = *f.numero_inicial;
        if (f.numero_final) {
            st.param("NUMERO_FINAL") = *f.numero_final;
        }
    }
    st.execute();
    // The rows are read to the end before any file work starts. An empty result can therefore
    // return before the progress bar opens or a folder is created, and the query is not held open
    // while files are copied.
    std::vector<std::pair<QString, int>> notas;
    while (st.next()) {
        notas.emplace_back(st.fieldByName("IDENTIFICACAO_ARQUIVO_XML").asString(),
                           st.fieldByName("FORNECEDOR").asInteger());
    }
    if (notas.empty()) {
        return false;
    }

    inicia_barra_progresso(0, QStringLiteral("Exportando os Dados das NFE-s. Aguarde..."), true);
    // The tree is created one level at a time, each inside the one before: the company's export
    // directory, "Empresa_007" for company 7, then a folder such as "NFe_Compra_fornecedor_15".
    // The same filters lead to the same folder again.
    const QString base = dm->qryempresa.fieldByName("DIRETORIO_ARQUIVO_SITE").asString().trimmed();
    forms::cria_pasta_exportacao(base);
    const QString empresa = QDir(base).filePath(
        QStringLiteral("Empresa_%1").arg(empresa_atual, 3, 10, QLatin1Char('0')));
    forms::cria_pasta_exportacao(empresa);
    const QString pasta = QDir(empresa).filePath(QStringLiteral("NFe_Compra") + sufixo);
    forms::cria_pasta_exportacao(pasta);
    for (const auto& [identificacao, fornecedor] : notas) {
        const QString chave = somente_numeros(identificacao);
        // An NF-e access key has 44 digits. Rows with anything else, and rows whose file is not on
        // disk, are passed over without a message, so the archive can hold fewer files than the
        // query found invoices.
        if (chave.size() != 44) {
            continue;
        }
        const QString origem = monta_caminho_xml_compra(chave, QString::number(fornecedor));
        if (!QFileInfo(origem).isFile()) {
            continue;
        }
        // Digits 3 to 6 of the key are the year and month of issue: a key that starts with 352403
        // has "2403" there and goes to the sub-folder "202403".
        const QString mes = QDir(pasta).filePath(QStringLiteral("20") + chave.mid(2, 4));
        forms::cria_pasta_exportacao(mes);
        // The copy keeps the key's own form (in groups), never what else the column might hold.
        const QString destino =
            QDir(mes).filePath(formata_chave_acesso(chave) + QStringLiteral(".xml"));
        try {
            copia_arquivo(origem, destino, false, false);
        } catch (const std::runtime_error& e) {
            mostra_mensagem(QStringLiteral("O Sistema não Conseguiu Copiar o Arquivo ") + origem +
                                QStringLiteral(". Verifique...\r\r") +
                                QString::fromStdString(e.what()),
                            true);
        }
    }
    const QString arquivo = pasta + QStringLiteral(".zip");
    // Written and read back before the success message: a failure is reported and nothing is
    // mailed.
    if (!os::zipFolder(pasta, arquivo)) {
        mostra_mensagem(QStringLiteral("O Sistema não Conseguiu Gerar o Arquivo Compactado ") +
                            arquivo + QStringLiteral(". Verifique..."),
                        true);
    }
    finaliza_barra_progresso();
    // Set only after the archive step. The early return for an empty result leaves the caller's
    // string empty, which is how the mail step knows that there is nothing to send.
    arquivo_compactado = arquivo;
    mostra_mensagem(
        QStringLiteral(
            "Os arquivos XML das Notas Fiscais de Compra foram salvos com sucesso\rem: ") +
        arquivo);
    return true;
}

// Only the archive this export wrote and checked goes out; none, nothing is sent or said.
void Tfrmmov_exportacao_nfe_compra::envia_email_contabilidade(const QString& arquivo_compactado) {
    if (arquivo_compactado.isEmpty() || !QFileInfo(arquivo_compactado).isFile()) {
        return;
    }
    db::ClientDataSet& e = dm->qryempresa;
    db::ClientDataSet& u = dm->qryusuario_sistema;
    const auto c = [&e](const char* nome) { return e.fieldByName(nome).asString(); };
    // The signature is put together from the company's row and the logged-in user's row, so both
    // datasets must be on their current records. The address of the accountant comes from the
    // company's row as well.
    const QString corpo =
        QStringLiteral("Segue Anexo os Arquivos XML de Entrada.\r\n\n") +
        QStringLiteral("SAUDAÇÕES\r\n\n") + c("NOME") + QStringLiteral("\r\n") + c("ENDERECO") +
        QStringLiteral(", ") + c("NUMERO") + QStringLiteral("\r\n") + c("BAIRRO") +
        QStringLiteral("\r\n") + c("CEP") + QStringLiteral(" - ") + c("NOME_CIDADE") +
        QStringLiteral(" - ") + c("ESTADO") + QStringLiteral("\r\n") + QStringLiteral("Fone..: ") +
        c("FONE_01") + QStringLiteral("  Fax..: ") + c("FAX") + QStringLiteral("\r\n\n") +
        u.fieldByName("NOME").asString() + QStringLiteral("\r\n") +
        u.fieldByName("DESCRICAO_DEPARTAMENTO_EMPRESA").asString() + QStringLiteral("\r\n");
    envia_email(dm->Firebird, QStringLiteral("Arquivos XML das Notas Fiscais de Compra"), corpo,
                QStringLiteral("Normal"), QStringLiteral("XML NFEs"), {c("EMAIL_CONTABILIDADE")},
                {arquivo_compactado});
}

void Tfrmmov_exportacao_nfe_compra::saiFornecedor() {
    if (edtfornecedor_->text().trimmed().isEmpty()) {
        edtfornecedor_->clear();
        edtnome_fornecedor_->clear();
        return;
    }
    // A code of 0 is passed on like any other; mostraFornecedor then empties both fields.
    codigo_retorno = edtfornecedor_->text().trimmed().toInt();
    mostraFornecedor(codigo_retorno);
}

// Any person may be chosen: the export does not ask for the supplier role.
void Tfrmmov_exportacao_nfe_compra::consultaFornecedor() {
    // The lookup screen gets its starting text and its kind of person through globals and answers
    // in codigo_retorno. That is zeroed first, so closing the screen without a choice leaves 0 and
    // the fields keep what they had. One consulta_ flag is set and the others cleared because an
    // earlier screen may have left its own.
    texto_retorno = edtnome_fornecedor_->text();
    codigo_retorno = 0;
    consulta_fornecedores = true;
    consulta_clientes = consulta_vendedores = consulta_funcionarios = false;
    consulta_transportadoras = consulta_convenios = false;
    origem_dados = QStringLiteral("Servidor");
    abreTela(QStringLiteral("frmcons_pessoa"), this);
    if (codigo_retorno > 0) {
        mostraFornecedor(codigo_retorno);
    }
}

void Tfrmmov_exportacao_nfe_compra::mostraFornecedor(int codigo) {
    QString nome;
    // An unknown code is turned into 0 and its field emptied together with the name. What stays in
    // the code field after this call is therefore either a person found in the table or nothing.
    if (codigo > 0) {
        db::Statement st(dm->Firebird,
                         "SELECT CADASTRO, NOME FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = codigo;
        st.execute();
        if (st.next()) {
            nome = st.fieldByName("NOME").asString();
        } else {
            codigo = 0;
        }
    }
    edtfornecedor_->setText(codigo > 0 ? QString::number(codigo) : QString());
    edtnome_fornecedor_->setText(nome);
}

void registra_tela_exportacao_nfe_compra() {
    // Ties the screen's name to a factory: a window is built only when the screen is asked for,
    // and the returned pointer owns it.
    registerScreen(QStringLiteral("frmmov_exportacao_nfe_compra"), kTitulo,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_exportacao_nfe_compra>(pai);
                   });
}

}  // namespace zx
