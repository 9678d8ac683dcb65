// Company 1's product catalogue copied into another database under a company code the user
// types: one script per table in the program's Temp folder, kept as the record of what was
// sent, and the same statements applied to the target in one transaction.

#include "admin/telas_admin.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/erros_banco.h"
#include "common/hash_registros.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/db/win1252.h"
#include "platform/ui/abort.h"
#include "platform/ui/formulario.h"
#include "platform/ui/janela.h"
#include "platform/ui/message_driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zx::admin {
namespace exportacao_cadastro {

// How a column's value is written into its statement.
enum class Codificacao {
    Bruto,        // the value as it stands (a key: null only when it has none)
    NuloOuValor,  // the value, or null
    Numero,       // the number from its value, decimal point, or null
    Texto,        // between quotes, quotes doubled; '' when empty
    TextoOuNulo,  // as Texto, null when empty
    Data,         // 'MM/DD/YYYY', or null
    Nulo,         // always null
};

struct Coluna {
    std::string nome;
    Codificacao codificacao;
};

struct Tabela {
    const char* arquivo;
    const char* nome;
    const char* ordem;
    std::vector<Coluna> colunas;
    std::vector<std::string> chave;
    int item;  // the check-list item ticked after the script, -1 none
};

const QString kCR = QStringLiteral("\r");

std::vector<Coluna> colunas(std::initializer_list<std::pair<const char*, Codificacao>> lista) {
    std::vector<Coluna> r;
    for (const auto& [nome, c] : lista) {
        r.push_back({nome, c});
    }
    return r;
}

std::vector<std::string> separa(const char* lista) {
    std::vector<std::string> r;
    std::string atual;
    for (const char* p = lista;; ++p) {
        if (*p == ',' || *p == '\0') {
            if (!atual.empty()) {
                r.push_back(atual);
            }
            atual.clear();
            if (*p == '\0') {
                break;
            }
        } else if (*p != ' ') {
            atual += *p;
        }
    }
    return r;
}

// The product's columns in statement order, each with the encoding of the list that names it.
std::vector<Coluna> colunas_produto() {
    const std::vector<std::string> ordem = separa(
        "EMPRESA, CADASTRO, DESCRICAO, UNIDADE, SUBGRUPO_PRODUTO, LINHA_PRODUTO, TRIBUTO_ICMS, "
        "LEGISLACAO, REFERENCIA, PRECO_VENDA, PRECO_PROMOCAO, DATA_INICIAL_PRECO_PROMOCAO, "
        "DATA_FINAL_PRECO_PROMOCAO, PRECO_CUSTO, CUSTO_MEDIO, ESTOQUE_MINIMO, ESTOQUE_MAXIMO, "
        "PESO_BRUTO, PESO_LIQUIDO, VOLUME, CUBAGEM, ALIQUOTA_ICMS, ALIQUOTA_IPI, "
        "CLASSIFICACAO_FISCAL, REDUCAO_ALIQUOTA_ICMS_07, REDUCAO_ALIQUOTA_ICMS_12, "
        "REDUCAO_ALIQUOTA_ICMS_17, PIS_COFINS, CONTROLA_ESTOQUE, INATIVO, PRIORIDADE_COMPRA, "
        "NUMERO_NOTA_FISCAL_COMPRA, PRECO_VENDA_MINIMO, PRECO_VENDA_MAXIMO, PERCENTUAL_INTERVALO, "
        "OBSERVACAO, LOCALIZACAO_PRODUTO, EXPORTA_PRODUTO_BALANCA, TIPO, "
        "INF_NUT_QUANTIDADE_PORCAO, INF_NUT_UNIDADE_PORCAO, INF_NUT_MEDIDA_CASEIRA_INTEIRA, "
        "INF_NUT_MEDIDA_CASEIRA_DECIMAL, INF_NUT_MEDIDA_CASEIRA_USADA, INF_NUT_VALIDADE, "
        "INF_NUT_VALOR_ENERGETICO, INF_NUT_CARBOIDRATOS, INF_NUT_PROTEINAS, "
        "INF_NUT_GORDURA_TOTAL, INF_NUT_GORDURA_SATURADA, INF_NUT_GORDURA_TRANS, "
        "INF_NUT_FIBRA_ALIMENTAR, INF_NUT_SODIO, INF_NUT_INFORMACOES_TECNICAS, "
        "TIPO_INDICADOR_CALCULO, TIPO_MERCADORIA_MANUFATURADA, ALIQUOTA_SUBST_TRIBUTARIA, "
        "TIPO_ITEM_PRODUTO, GENERO_ITEM_PRODUTO, LISTA_SERVICO, CODIGO_EXCECAO_NCM, "
        "ACERTO_CADASTRO, FORNECEDOR, BAIXA_ESTOQUE_COMPOSICAO, PERCENTUAL_LUCRO, MARKUP, "
        "QUANTIDADE_UNIDADE_CONSUMO, UNIDADE_CONSUMO, TIPO_PATRIMONIO, PATRIMONIO_PRINCIPAL, "
        "PLANO_CONTAS_PATRIMONIO, TOTAL_PARCELAS_PATRIMONIO, CENTRO_CUSTO_PATRIMONIO, "
        "FUNCAO_PATRIMONIO, VIDA_UTIL_PATRIMONIO, HASH_MD5, ALIQUOTA_IMPORTACAO, TRIBUTO_PIS, "
        "TRIBUTO_COFINS, ENTRADA_ESTOQUE_COMPOSICAO, CODIGO_ANP, ESPECIFICACAO_TECNICA, "
        "ALIQUOTA_IMPOSTO_NACIONAL, ALIQUOTA_IMPOSTO_IMPORTACAO, CFOP_SAIDA, CFOP_ENTRADA, "
        "PRODUTO_BAIXO_GIRO, CODIGO_SERVICO, TRIBUTA_MUNICIPIO_PRESTADOR, "
        "SITUACAO_TRIBUTARIA_SERVICO, PERCENTUAL_DESCONTO_BOLETO, PALAVRAS_CHAVE, FRETE_GRATIS, "
        "ESTRUTURA_PRODUTO, DESCRICAO_ESTRUTURA, POSICAO_PAGINA, OBSERVACAO_SITE, PAGINA_PRODUTO, "
        "COR_PRODUTO, ALIQUOTA_SERVICO, PRECO_UNIDADE_CALCULO, QUANTIDADE_UNIDADE_CALCULO, "
        "UNIDADE_CALCULO, COMPRE_JUNTO, COMBUSTIVEL_LUBRIFICANTE, OBSERVACAO_LANCAMENTO_FISCAL, "
        "PRAZO_ENTREGA, PRECO_BASE_FORNECEDOR, REFERENCIA_COMPLEMENTAR, INF_NUT_COLESTEROL, "
        "INF_NUT_FERRO, FAMILIA, PUBLICO_INTERESSE, REFERENCIA_PADRAO_FORNEC, "
        "PERC_MARGEM_PRECO_VENDA, PERC_MARGEM_PRECO_PROMOCAO, MODALIDADE_FRETE_VENDA, "
        "ATUALIZACAO_AUTOMATICA_PRECO, DATA_ULTIMA_ALTERACAO, INF_NUT_ORIGEM, INF_NUT_LOTE, "
        "HASH_MD5_QUANTIDADE, INATIVA_PRODUTO_ESTOQUE_ZERO, STATUS_INTEGRACAO_API, "
        "CONVERSAO_VOLUMES, INF_NUT_RESFRIAMENTO, CEST, USA_CODIGO_BARRA_CARREGAMENTO");
    const std::pair<Codificacao, const char*> listas[] = {
        {Codificacao::NuloOuValor,
         "EMPRESA, CADASTRO, SUBGRUPO_PRODUTO, LINHA_PRODUTO, LEGISLACAO, "
         "NUMERO_NOTA_FISCAL_COMPRA, LOCALIZACAO_PRODUTO, INF_NUT_QUANTIDADE_PORCAO, "
         "INF_NUT_UNIDADE_PORCAO, INF_NUT_MEDIDA_CASEIRA_INTEIRA, INF_NUT_MEDIDA_CASEIRA_DECIMAL, "
         "INF_NUT_MEDIDA_CASEIRA_USADA, INF_NUT_VALIDADE, TIPO_ITEM_PRODUTO, GENERO_ITEM_PRODUTO, "
         "FORNECEDOR, PATRIMONIO_PRINCIPAL, TOTAL_PARCELAS_PATRIMONIO, CENTRO_CUSTO_PATRIMONIO, "
         "VIDA_UTIL_PATRIMONIO, CODIGO_SERVICO, SITUACAO_TRIBUTARIA_SERVICO, POSICAO_PAGINA, "
         "PAGINA_PRODUTO, COR_PRODUTO, COMPRE_JUNTO, OBSERVACAO_LANCAMENTO_FISCAL, PRAZO_ENTREGA, "
         "FAMILIA, HASH_MD5_QUANTIDADE"},
        {Codificacao::Numero,
         "PRECO_VENDA, PRECO_PROMOCAO, PRECO_CUSTO, CUSTO_MEDIO, ESTOQUE_MINIMO, ESTOQUE_MAXIMO, "
         "PESO_BRUTO, PESO_LIQUIDO, VOLUME, CUBAGEM, ALIQUOTA_ICMS, ALIQUOTA_IPI, "
         "REDUCAO_ALIQUOTA_ICMS_07, REDUCAO_ALIQUOTA_ICMS_12, REDUCAO_ALIQUOTA_ICMS_17, "
         "PRECO_VENDA_MINIMO, PRECO_VENDA_MAXIMO, PERCENTUAL_INTERVALO, INF_NUT_VALOR_ENERGETICO, "
         "INF_NUT_CARBOIDRATOS, INF_NUT_PROTEINAS, INF_NUT_GORDURA_TOTAL, "
         "INF_NUT_GORDURA_SATURADA, INF_NUT_GORDURA_TRANS, INF_NUT_FIBRA_ALIMENTAR, "
         "INF_NUT_SODIO, ALIQUOTA_SUBST_TRIBUTARIA, PERCENTUAL_LUCRO, MARKUP, "
         "QUANTIDADE_UNIDADE_CONSUMO, ALIQUOTA_IMPORTACAO, ALIQUOTA_IMPOSTO_NACIONAL, "
         "ALIQUOTA_IMPOSTO_IMPORTACAO, PERCENTUAL_DESCONTO_BOLETO, ALIQUOTA_SERVICO, "
         "PRECO_UNIDADE_CALCULO, QUANTIDADE_UNIDADE_CALCULO, PRECO_BASE_FORNECEDOR, "
         "INF_NUT_COLESTEROL, INF_NUT_FERRO, PERC_MARGEM_PRECO_VENDA, PERC_MARGEM_PRECO_PROMOCAO, "
         "CONVERSAO_VOLUMES"},
        {Codificacao::Texto,
         "DESCRICAO, UNIDADE, TRIBUTO_ICMS, REFERENCIA, PIS_COFINS, CONTROLA_ESTOQUE, INATIVO, "
         "PRIORIDADE_COMPRA, EXPORTA_PRODUTO_BALANCA, TIPO, INF_NUT_INFORMACOES_TECNICAS, "
         "TIPO_INDICADOR_CALCULO, TIPO_MERCADORIA_MANUFATURADA, CODIGO_EXCECAO_NCM, "
         "ACERTO_CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, TIPO_PATRIMONIO, FUNCAO_PATRIMONIO, "
         "HASH_MD5, ENTRADA_ESTOQUE_COMPOSICAO, ESPECIFICACAO_TECNICA, PRODUTO_BAIXO_GIRO, "
         "TRIBUTA_MUNICIPIO_PRESTADOR, PALAVRAS_CHAVE, FRETE_GRATIS, ESTRUTURA_PRODUTO, "
         "DESCRICAO_ESTRUTURA, OBSERVACAO_SITE, UNIDADE_CALCULO, COMBUSTIVEL_LUBRIFICANTE, "
         "REFERENCIA_COMPLEMENTAR, PUBLICO_INTERESSE, REFERENCIA_PADRAO_FORNEC, "
         "MODALIDADE_FRETE_VENDA, ATUALIZACAO_AUTOMATICA_PRECO, INF_NUT_ORIGEM, INF_NUT_LOTE, "
         "INATIVA_PRODUTO_ESTOQUE_ZERO, STATUS_INTEGRACAO_API, INF_NUT_RESFRIAMENTO, CEST, "
         "USA_CODIGO_BARRA_CARREGAMENTO"},
        {Codificacao::TextoOuNulo,
         "CLASSIFICACAO_FISCAL, OBSERVACAO, LISTA_SERVICO, UNIDADE_CONSUMO, "
         "PLANO_CONTAS_PATRIMONIO, TRIBUTO_PIS, TRIBUTO_COFINS, CODIGO_ANP"},
        {Codificacao::Data,
         "DATA_INICIAL_PRECO_PROMOCAO, DATA_FINAL_PRECO_PROMOCAO, DATA_ULTIMA_ALTERACAO"},
        // The target never receives the product's operation natures.
        {Codificacao::Nulo, "CFOP_SAIDA, CFOP_ENTRADA"},
    };
    std::vector<Coluna> r;
    for (const std::string& nome : ordem) {
        std::optional<Codificacao> achada;
        for (const auto& [c, lista] : listas) {
            for (const std::string& n : separa(lista)) {
                if (n == nome) {
                    if (achada) {
                        throw std::logic_error("product column with two encodings: " + nome);
                    }
                    achada = c;
                }
            }
        }
        if (!achada) {
            throw std::logic_error("product column without an encoding: " + nome);
        }
        r.push_back({nome, *achada});
    }
    return r;
}

const std::vector<Tabela>& tabelas() {
    using C = Codificacao;
    static const std::vector<Tabela> t = {
        {"unidade_medida.sql",
         "CAD_UNIDADE_MEDIDA_PRODUTO",
         "CADASTRO",
         colunas({{"EMPRESA", C::Bruto},
                  {"CADASTRO", C::Texto},
                  {"DESCRICAO", C::Texto},
                  {"INATIVO", C::Texto},
                  {"PERMITE_QUANTIDADE_FRACIONARIA", C::Texto},
                  {"FATOR_CONVERSAO", C::Numero}}),
         {"EMPRESA", "CADASTRO"},
         0},
        {"localizacao_produto.sql",
         "CAD_LOCALIZACAO_PRODUTO",
         "CADASTRO",
         colunas({{"EMPRESA", C::Bruto},
                  {"CADASTRO", C::Bruto},
                  {"DESCRICAO", C::Texto},
                  {"INATIVO", C::Texto}}),
         {"EMPRESA", "CADASTRO"},
         1},
        {"grupo_produto.sql",
         "CAD_GRUPO_PRODUTO",
         "CADASTRO",
         colunas({{"EMPRESA", C::Bruto},
                  {"CADASTRO", C::Bruto},
                  {"DESCRICAO", C::Texto},
                  {"INATIVO", C::Texto},
                  {"PERCENTUAL_COMISSAO", C::Numero}}),
         {"EMPRESA", "CADASTRO"},
         2},
        {"subgrupo_produto.sql",
         "CAD_SUBGRUPO_PRODUTO",
         "CADASTRO",
         colunas({{"EMPRESA", C::Bruto},
                  {"CADASTRO", C::Bruto},
                  {"DESCRICAO", C::Texto},
                  {"GRUPO_PRODUTO", C::Bruto},
                  {"INATIVO", C::Texto},
                  {"SUBGRUPO_OLD", C::NuloOuValor},
                  {"EXPORTA_BALANCA", C::Texto},
                  {"INTEGRA_PRODUTOS_MARKETPLACE", C::Texto},
                  {"VALIDAR_VALORES", C::Texto}}),
         {"EMPRESA", "CADASTRO"},
         3},
        {"linha_produto.sql",
         "CAD_LINHA_PRODUTO",
         "CADASTRO",
         colunas({{"EMPRESA", C::Bruto},
                  {"CADASTRO", C::Bruto},
                  {"DESCRICAO", C::Texto},
                  {"INATIVO", C::Texto},
                  {"ESPECIFICACAO_TECNICA", C::NuloOuValor}}),
         {"EMPRESA", "CADASTRO"},
         4},
        {"produto.sql", "CAD_PRODUTO", "CADASTRO", colunas_produto(), {"EMPRESA", "CADASTRO"}, 5},
        {"produto_codigo_barras.sql",
         "CAD_IT_PRODUTO_CODIGO_BARRA",
         "PRODUTO, SEQ",
         colunas({{"EMPRESA", C::Bruto},
                  {"PRODUTO", C::Bruto},
                  {"SEQ", C::Bruto},
                  {"CODIGO_BARRA", C::Texto},
                  {"REFERENCIA", C::Texto},
                  {"TAMANHO", C::Texto},
                  {"COR", C::Texto},
                  {"ESTOQUE", C::Numero},
                  {"UNIDADE", C::Texto},
                  {"UNIDADE_CONVERSAO", C::Numero},
                  {"ORIGEM", C::Texto},
                  {"VOLUME", C::NuloOuValor}}),
         {"EMPRESA", "PRODUTO", "SEQ"},
         6},
        {"produto_grade_fornecedor.sql",
         "CAD_IT_PRODUTO_GRADE_FORNECEDOR",
         "PRODUTO, SEQ",
         colunas({{"EMPRESA", C::Bruto},
                  {"PRODUTO", C::Bruto},
                  {"SEQ", C::Bruto},
                  {"FORNECEDOR", C::Bruto},
                  {"CODIGO_BARRA", C::Texto},
                  {"DESCRICAO_FORNECEDOR", C::Texto}}),
         {"EMPRESA", "PRODUTO", "SEQ"},
         7},
        {"conjunto_produto.sql",
         "CAD_CONJUNTO_PRODUTO",
         "CADASTRO",
         colunas({{"EMPRESA", C::Bruto},
                  {"CADASTRO", C::Bruto},
                  {"DESCRICAO", C::Texto},
                  {"TOTAL_PRODUTOS", C::Numero},
                  {"INATIVO", C::Texto},
                  {"ESTRUTURA_CONJUNTO", C::Texto},
                  {"DESCRICAO_ESTRUTURA_CONJUNTO", C::Texto},
                  {"PRODUTO", C::NuloOuValor},
                  {"EXPORTA_CONJUNTO_SITE", C::Texto},
                  {"TOTAL_PRECO_CUSTO", C::Numero},
                  {"TOTAL_PRECO_BASE_FORNECEDOR", C::Numero},
                  {"TOTAL_CUSTO_MEDIO", C::Numero}}),
         {"EMPRESA", "CADASTRO"},
         -1},
        {"it_conjunto_produto.sql",
         "CAD_IT_CONJUNTO_PRODUTO",
         "CADASTRO, SEQ",
         colunas({{"EMPRESA", C::Bruto},
                  {"CADASTRO", C::Bruto},
                  {"SEQ", C::Bruto},
                  {"PRODUTO", C::NuloOuValor},
                  {"CODIGO_BARRA", C::Texto},
                  {"QUANTIDADE", C::Numero}}),
         {"EMPRESA", "CADASTRO", "SEQ"},
         8},
    };
    return t;
}

const char* const kItens[] = {
    "CADASTRO UNIDADE MEDIDA",    "CADASTRO LOCALIZACAO PRODUTO", "CADASTRO GRUPO PRODUTO",
    "CADASTRO SUBGRUPO PRODUTO",  "CADASTRO LINHA PRODUTO",       "CADASTRO PRODUTO",
    "CADASTRO CÓDIGOS DE BARRAS", "CADASTRO GRADE FORNECEDOR",    "CADASTRO CONJUNTO PRODUTO",
};

// A value as the number it holds, decimal point whatever the locale.
std::string numero(const db::Value& v) {
    switch (v.type()) {
        case db::Value::Type::Integer:
        case db::Value::Type::Double:
            return v.numberText();
        default:
            return v.asBytes();
    }
}

std::string texto_sql(const db::Value& v) {
    std::string bytes = v.type() == db::Value::Type::String || v.type() == db::Value::Type::Blob
                            ? v.asBytes()
                            : numero(v);
    std::string r = "'";
    for (char c : bytes) {
        r += c;
        if (c == '\'') {
            r += '\'';
        }
    }
    return r + "'";
}

bool vazio(const db::Value& v) {
    return v.isNull() ||
           ((v.type() == db::Value::Type::String || v.type() == db::Value::Type::Blob) &&
            v.textView().empty());
}

// One value in its statement's form, as WIN1252 bytes.
std::string codifica(const db::Value& v, Codificacao c) {
    switch (c) {
        case Codificacao::Bruto:
        case Codificacao::NuloOuValor:
            if (vazio(v)) {
                return "null";
            }
            // Keys and codes are numbers; a text one still goes quoted, never as statement text.
            return v.type() == db::Value::Type::String || v.type() == db::Value::Type::Blob
                       ? texto_sql(v)
                       : numero(v);
        case Codificacao::Numero:
            return vazio(v) ? "null" : numero(v);
        case Codificacao::Texto:
            return v.isNull() ? "''" : texto_sql(v);
        case Codificacao::TextoOuNulo:
            return vazio(v) ? "null" : texto_sql(v);
        case Codificacao::Data:
            if (v.isNull()) {
                return "null";
            }
            return "'" + v.asDate().toString(QStringLiteral("MM/dd/yyyy")).toStdString() + "'";
        case Codificacao::Nulo:
            return "null";
    }
    return "null";
}

// One statement of a script, with the row's key as the user reads it when the target refuses it.
struct Comando {
    std::string sql;
    std::vector<std::pair<QString, QString>> chave;  // column and written value

    QString textoChave() const {
        QStringList r;
        for (const auto& [coluna, valor] : chave) {
            r << coluna + QStringLiteral(" = ") + valor;
        }
        return r.join(QStringLiteral(", "));
    }
};

struct Script {
    const Tabela* tabela;
    QString caminho;
    std::vector<Comando> comandos;
};

std::string cabecalho(const Tabela& t) {
    std::string r = std::string("UPDATE OR INSERT INTO ") + t.nome + " (";
    for (std::size_t i = 0; i < t.colunas.size(); ++i) {
        r += (i ? ", " : "") + t.colunas[i].nome;
    }
    return r + ") VALUES (";
}

[[noreturn]] void falha_arquivo(const QString& caminho) {
    mostra_mensagem(QStringLiteral("O Sistema não Conseguiu Gravar o Arquivo ") + caminho +
                        QStringLiteral(". Verifique..."),
                    true);
    throw Abort();
}

// Reads company 1's rows of the table and writes its script; the company code (none: each row
// keeps its own) goes into every row.
Script escreve_script(const Tabela& t, const std::optional<int>& empresa) {
    Script s{&t, obtem_diretorio_temp() + QString::fromLatin1(t.arquivo), {}};
    QDir().mkpath(obtem_diretorio_temp());
    QFile::remove(s.caminho);
    QFile arquivo(s.caminho);
    // What could not be read or written whole is not left as if it were the record.
    struct Descarta {
        QFile& arquivo;
        bool concluido = false;
        ~Descarta() {
            if (!concluido) {
                arquivo.close();
                arquivo.remove();
            }
        }
    } descarta{arquivo};
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        falha_arquivo(s.caminho);
    }
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < t.colunas.size(); ++i) {
        const std::string& c = t.colunas[i].nome;
        sql +=
            i ? ", " + c : (empresa && c == "EMPRESA" ? "CAST(:EMPRESA AS INTEGER) AS EMPRESA" : c);
    }
    sql += std::string(" FROM ") + t.nome + " WHERE EMPRESA = 1 ORDER BY " + t.ordem;
    db::Statement q(dm->Firebird, sql);
    if (empresa) {
        q.param("EMPRESA") = *empresa;
    }
    q.execute();
    const std::string cab = cabecalho(t);
    std::string bloco;
    while (q.next()) {
        Comando cmd;
        cmd.sql = cab;
        for (std::size_t i = 0; i < t.colunas.size(); ++i) {
            const std::string v = codifica(q.field(static_cast<int>(i)), t.colunas[i].codificacao);
            cmd.sql += (i ? ", " : "") + v;
            if (std::find(t.chave.begin(), t.chave.end(), t.colunas[i].nome) != t.chave.end()) {
                cmd.chave.emplace_back(QString::fromStdString(t.colunas[i].nome),
                                       db::fromWin1252(v));
            }
        }
        cmd.sql += ");";
        bloco += cmd.sql + "\r\n";
        s.comandos.push_back(std::move(cmd));
        if (bloco.size() > (1 << 20)) {
            if (arquivo.write(bloco.data(), static_cast<qint64>(bloco.size())) !=
                static_cast<qint64>(bloco.size())) {
                falha_arquivo(s.caminho);
            }
            bloco.clear();
        }
    }
    bloco += "COMMIT WORK;\r\n";
    if (arquivo.write(bloco.data(), static_cast<qint64>(bloco.size())) !=
            static_cast<qint64>(bloco.size()) ||
        !arquivo.flush()) {
        falha_arquivo(s.caminho);
    }
    arquivo.close();
    descarta.concluido = true;
    return s;
}

class Tfrmmov_exportacao_cadastro : public ui::Janela {
public:
    explicit Tfrmmov_exportacao_cadastro(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmmov_exportacao_cadastro"));
        setWindowTitle(QStringLiteral("Exportação dos cadastros para base diferente"));
        titulo_tela_atual = windowTitle();

        auto* lbdiretorio =
            new QLabel(QStringLiteral("Diretório do Banco de Dados (Destino)"), this);
        edtdiretorio_banco_dados_ = new QLineEdit(this);
        edtdiretorio_banco_dados_->setObjectName(QStringLiteral("edtdiretorio_banco_dados"));
        edtdiretorio_banco_dados_->setMinimumWidth(420);
        lbdiretorio->setBuddy(edtdiretorio_banco_dados_);
        auto* procura = new QToolButton(this);
        procura->setObjectName(QStringLiteral("sbdiretorio_banco_dados"));
        procura->setText(QStringLiteral("..."));
        procura->setFocusPolicy(Qt::NoFocus);
        auto* linha_diretorio = new QHBoxLayout;
        linha_diretorio->addWidget(edtdiretorio_banco_dados_, 1);
        linha_diretorio->addWidget(procura);

        auto* lbempresa = new QLabel(QStringLiteral("Cadastro Empresa"), this);
        edtcadastro_nova_empresa_ = new QLineEdit(QStringLiteral("2"), this);
        edtcadastro_nova_empresa_->setObjectName(QStringLiteral("edtcadastro_nova_empresa"));
        edtcadastro_nova_empresa_->setAlignment(Qt::AlignRight);
        edtcadastro_nova_empresa_->setMaximumWidth(90);
        ui::aplicaMaiusculas(edtcadastro_nova_empresa_);
        lbempresa->setBuddy(edtcadastro_nova_empresa_);

        clblista_tabelas_cadastro_ = new QListWidget(this);
        clblista_tabelas_cadastro_->setObjectName(QStringLiteral("clblista_tabelas_cadastro"));
        for (const char* item : kItens) {
            auto* i = new QListWidgetItem(QString::fromUtf8(item), clblista_tabelas_cadastro_);
            i->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            i->setCheckState(Qt::Unchecked);
        }
        // It only shows how far the work went.
        clblista_tabelas_cadastro_->setEnabled(false);

        btnexportar_ = new QPushButton(QStringLiteral("Exportar"), this);
        btnexportar_->setObjectName(QStringLiteral("btnexportar"));
        btnsair_ = new QPushButton(QStringLiteral("Sair"), this);
        btnsair_->setObjectName(QStringLiteral("btnsair"));
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        for (auto* b : {btnexportar_, btnsair_}) {
            b->setAutoDefault(false);
            botoes->addWidget(b);
        }

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(lbdiretorio);
        layout->addLayout(linha_diretorio);
        layout->addWidget(lbempresa);
        layout->addWidget(edtcadastro_nova_empresa_);
        layout->addWidget(clblista_tabelas_cadastro_);
        layout->addLayout(botoes);
        setTabOrder(edtdiretorio_banco_dados_, edtcadastro_nova_empresa_);
        setTabOrder(edtcadastro_nova_empresa_, btnexportar_);
        setTabOrder(btnexportar_, btnsair_);

        connect(procura, &QToolButton::clicked, this,
                [this] { executa([this] { escolheBanco(); }); });
        connect(btnexportar_, &QPushButton::clicked, this,
                [this] { executa([this] { btnexportarClick(); }); });
        connect(btnsair_, &QPushButton::clicked, this, [this] { reject(); });
    }

private:
    void escolheBanco() {
        const QString escolhido =
            ui::messageDriver().chooseFile(QStringLiteral("Banco de Dados (Firebird)|*.*"));
        if (!escolhido.isEmpty()) {
            edtdiretorio_banco_dados_->setText(escolhido);
        }
    }

    void marcaItens(Qt::CheckState estado) {
        for (int i = 0; i < clblista_tabelas_cadastro_->count(); ++i) {
            clblista_tabelas_cadastro_->item(i)->setCheckState(estado);
        }
    }

    void marcaItem(const Tabela& t) {
        if (t.item >= 0) {
            clblista_tabelas_cadastro_->item(t.item)->setCheckState(Qt::Checked);
        }
        avanca_barra_progresso(0);
    }

    // The typed code as a company number: none when left blank (the rows keep company 1),
    // a whole number from 1 up, else refused.
    bool leEmpresa(std::optional<int>& empresa) {
        const QString texto = edtcadastro_nova_empresa_->text().trimmed();
        empresa.reset();
        if (texto.isEmpty()) {
            return true;
        }
        bool digitos = true;
        for (QChar c : texto) {
            digitos = digitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        }
        bool ok = false;
        const qlonglong n = texto.toLongLong(&ok);
        if (!digitos || !ok || n < 1 || n > std::numeric_limits<int>::max()) {
            return false;
        }
        empresa = static_cast<int>(n);
        return true;
    }

    void btnexportarClick() {
        std::optional<int> empresa;
        if (!leEmpresa(empresa)) {
            mostra_mensagem(QStringLiteral("Cadastro da Empresa inválido. Verifique..."));
            edtcadastro_nova_empresa_->setFocus();
            return;
        }
        const QString destino = edtdiretorio_banco_dados_->text().trimmed();
        if (destino.isEmpty()) {
            mostra_mensagem(QStringLiteral(
                "Diretório do Banco de Dados (Destino) não Informado. Verifique..."));
            edtdiretorio_banco_dados_->setFocus();
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Deseja realmente exportar os cadastros?"))) {
            return;
        }
        struct Libera {
            Tfrmmov_exportacao_cadastro& j;
            ~Libera() {
                finaliza_barra_progresso();
                j.btnexportar_->setEnabled(true);
                j.btnsair_->setEnabled(true);
            }
        } libera{*this};
        btnexportar_->setEnabled(false);
        btnsair_->setEnabled(false);
        inicia_barra_progresso(0, QStringLiteral("Buscando/exportando dados"));
        marcaItens(Qt::Unchecked);
        std::vector<Script> scripts;
        for (const Tabela& t : tabelas()) {
            scripts.push_back(escreve_script(t, empresa));
            marcaItem(t);
        }

        avanca_barra_progresso(0, QStringLiteral("Inserindo dados"));
        marcaItens(Qt::Unchecked);
        if (!aplica(destino, scripts)) {
            return;
        }
        finaliza_barra_progresso();
        mostra_mensagem(QStringLiteral("Exportação concluída com sucesso!"));
    }

    // Every statement of the ten scripts in one transaction of the target, and the exported
    // products' row hashes (their company changed, so the copied ones would not verify), then
    // one commit. The first refusal is shown and the target keeps what it had.
    bool aplica(const QString& destino, const std::vector<Script>& scripts) {
        db::ConnectionParams p = dm->Firebird.params();
        p.database = destino.toStdString();
        p.forcedWrites.reset();
        p.role.clear();
        db::Connection alvo(p);
        try {
            alvo.connect();
        } catch (const db::Error& e) {
            grava_log_erro(e.message());
            mostra_mensagem(
                QStringLiteral("O Sistema não Conseguiu Conectar ao Banco de Dados de Destino ") +
                destino + kCR + kCR + e.message());
            return false;
        }
        db::Transaction& tx = alvo.defaultTransaction();
        tx.start();
        const Script* atual = nullptr;
        const Comando* comando = nullptr;
        try {
            for (const Script& s : scripts) {
                atual = &s;
                for (const Comando& c : s.comandos) {
                    comando = &c;
                    // The script's bytes are WIN1252; statement texts travel as UTF-8.
                    alvo.executeImmediate(db::fromWin1252(c.sql).toStdString(), &tx);
                }
                comando = nullptr;
                marcaItem(*s.tabela);
            }
            atual = nullptr;
            grava_hashes(alvo, scripts);
            tx.commit();
        } catch (const db::Error& e) {
            if (tx.active()) {
                tx.rollback();
            }
            marcaItens(Qt::Unchecked);
            const QString onde =
                atual ? QStringLiteral("Script: ") + QFileInfo(atual->caminho).fileName() +
                            (comando ? kCR + QStringLiteral("Registro: ") + comando->textoChave()
                                     : QString())
                      : QStringLiteral("Hash dos Produtos Exportados");
            grava_log_erro(onde + QStringLiteral(": ") + e.message());
            mostra_mensagem(
                QStringLiteral("A Base de Destino Recusou a Exportação e Ficou como Estava.") +
                kCR + onde + kCR + kCR +
                mensagem_erro_banco(e, &alvo,
                                    atual ? QString::fromLatin1(atual->tabela->nome) : QString()));
            return false;
        }
        alvo.disconnect();
        return true;
    }

    static void grava_hashes(db::Connection& alvo, const std::vector<Script>& scripts) {
        std::vector<RegistroHash> registros;
        for (const Script& s : scripts) {
            if (std::string(s.tabela->nome) != "CAD_PRODUTO") {
                continue;
            }
            for (const Comando& c : s.comandos) {
                registros.push_back(registro_hash(QStringLiteral("CAD_PRODUTO"), c.chave));
            }
        }
        // The shared list belongs to the save in progress of the database in use: lent and
        // given back.
        std::swap(registros, registros_hash);
        struct Devolve {
            std::vector<RegistroHash>& emprestada;
            ~Devolve() { std::swap(emprestada, registros_hash); }
        } devolve{registros};
        grava_hash_registros(alvo);
    }

    QLineEdit* edtdiretorio_banco_dados_ = nullptr;
    QLineEdit* edtcadastro_nova_empresa_ = nullptr;
    QListWidget* clblista_tabelas_cadastro_ = nullptr;
    QPushButton* btnexportar_ = nullptr;
    QPushButton* btnsair_ = nullptr;
};

}  // namespace exportacao_cadastro

void registra_tela_mov_exportacao_cadastro() {
    registerScreen(
        QStringLiteral("frmmov_exportacao_cadastro"),
        QStringLiteral("Exportação dos cadastros para base diferente"),
        [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<exportacao_cadastro::Tfrmmov_exportacao_cadastro>(pai);
        });
}

}  // namespace zx::admin
