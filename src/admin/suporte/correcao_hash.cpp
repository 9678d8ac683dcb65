// 2.8: the row hashes of each family recomputed

#include "admin/suporte/hash_documentos.h"
#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "app/udm.h"
#include "common/hash_registros.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "database/instalacao/instalacao.h"
#include "forms/estado_consulta.h"
#include "forms/uconsulta.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <memory>
#include <vector>

namespace zx::admin::suporte {
namespace correcao_hash {

const QString kSucesso = QStringLiteral("Registro Hash MD5 Atualizado com Sucesso.");
const QString kDataInvalida =
    QStringLiteral("Data Inicial não Informado ou Inválido. Verifique...");
constexpr int kProdutoSempre = 999999;

// The keys of every row of a table, as text, in the order given.
std::vector<QString> chaves(const std::string& sql) {
    std::vector<QString> v;
    db::Statement st(dm->Firebird, sql);
    st.execute();
    while (st.next()) {
        v.push_back(st.field(0).asString());
    }
    return v;
}

// Each company row signed with the registration's own text (its 17 identity values), written
// only where it differs.
void empresas(Tfrmsuporte&) {
    if (!confirma_reparo(QStringLiteral("Deseja Corrigir o Hash MD5 do Cadastro das Empresas?"))) {
        return;
    }
    db::Connection& banco = dm->Firebird;
    std::vector<std::pair<int, std::pair<QByteArray, int>>> linhas;
    {
        db::Statement st(
            banco,
            "SELECT CADASTRO, HASH_MD5, HASH_MD5_QUANTIDADE FROM CAD_EMPRESA ORDER BY CADASTRO");
        st.execute();
        while (st.next()) {
            linhas.push_back({st.field(0).asInteger(),
                              {QByteArray::fromStdString(st.field(1).asBytes()),
                               st.field(2).isNull() ? -1 : st.field(2).asInteger()}});
        }
    }
    {
        BarraReparo barra(static_cast<int>(linhas.size()), QString());
        db::Statement grava(banco);
        grava.prepare(
            "UPDATE CAD_EMPRESA SET HASH_MD5 = :HASH_MD5, HASH_MD5_QUANTIDADE = :QUANTIDADE WHERE "
            "CADASTRO = :CADASTRO");
        for (const auto& [empresa, gravado] : linhas) {
            const QByteArray hash = instalacao::hash_empresa(banco, empresa);
            if (hash != gravado.first || gravado.second != instalacao::kColunasHashEmpresa) {
                grava.param("HASH_MD5") = db::Value::bytes(hash.toStdString());
                grava.param("QUANTIDADE") = instalacao::kColunasHashEmpresa;
                grava.param("CADASTRO") = empresa;
                grava.execute();
            }
            barra.passo();
        }
    }
    mostra_mensagem(kSucesso);
}

// One list for every row of a one-key table, written by the shared routine.
void tabela_inteira(const QString& pergunta, const QString& tabela, const QString& chave) {
    if (!confirma_reparo(pergunta)) {
        return;
    }
    const std::vector<QString> valores =
        chaves("SELECT " + chave.toStdString() + " FROM " + tabela.toStdString() + " ORDER BY " +
               chave.toStdString());
    {
        BarraReparo barra(static_cast<int>(valores.size()), QString());
        registros_hash.clear();
        for (const QString& v : valores) {
            registros_hash.push_back(registro_hash(tabela, {{chave, v}}));
        }
        grava_hash_registros(dm->Firebird);
    }
    mostra_mensagem(kSucesso);
}

// A product code typed into the prompt, the proposed one shown first; an empty answer is 0.
int pergunta_produto(Tfrmsuporte& janela, const QString& titulo, int proposto) {
    texto_retorno = QString::number(proposto);
    tipo_campo_consulta = QStringLiteral("ftInteger");
    tamanho_campo_consulta = 15;
    titulo_campo_consulta = titulo;
    mostra_consulta(&janela);
    titulo_tela_atual = janela.windowTitle();
    return (QStringLiteral("0") + texto_retorno.trimmed()).toInt();
}

int um_valor(const std::string& sql) {
    db::Statement st(dm->Firebird, sql);
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    const int v = st.next() && !st.field(0).isNull() ? st.field(0).asInteger() : 0;
    st.close();
    return v;
}

// The company's products in the range typed, and 999999 whatever the range.
void produtos(Tfrmsuporte& janela) {
    if (!confirma_reparo(QStringLiteral("Deseja Corrigir o Hash MD5 dos Produtos?"))) {
        return;
    }
    const int inicial = pergunta_produto(
        janela, QStringLiteral("Produto Inicial"),
        um_valor("SELECT MIN(CADASTRO) FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA"));
    const int final_ = pergunta_produto(janela, QStringLiteral("Produto Final"),
                                        um_valor("SELECT MAX(CADASTRO) FROM CAD_PRODUTO WHERE "
                                                 "EMPRESA = :EMPRESA AND CADASTRO < 999999"));
    std::vector<int> codigos;
    {
        db::Statement st(dm->Firebird, R"sql(SELECT CADASTRO FROM CAD_PRODUTO
 WHERE EMPRESA = :EMPRESA AND (CADASTRO BETWEEN :INICIAL AND :FINAL OR CADASTRO = :SEMPRE)
 ORDER BY EMPRESA, CADASTRO)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("INICIAL") = inicial;
        st.param("FINAL") = final_;
        st.param("SEMPRE") = kProdutoSempre;
        st.execute();
        while (st.next()) {
            codigos.push_back(st.field(0).asInteger());
        }
    }
    {
        BarraReparo barra(static_cast<int>(codigos.size()), QString());
        registros_hash.clear();
        for (int codigo : codigos) {
            registros_hash.push_back(
                registro_hash(QStringLiteral("CAD_PRODUTO"),
                              {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                               {QStringLiteral("CADASTRO"), QString::number(codigo)}}));
        }
        grava_hash_registros(dm->Firebird);
    }
    mostra_mensagem(kSucesso);
}

// The documents of every company from the date typed (to today where the family's range ends
// today), read table by table.
void documentos(Tfrmsuporte& janela, const QString& pergunta, FamiliaDocumento familia) {
    if (!confirma_reparo(pergunta)) {
        return;
    }
    const std::optional<QDate> inicial =
        pergunta_data(janela, QStringLiteral("Data Inicial"), 10, kDataInvalida);
    if (!inicial) {
        return;
    }
    {
        // The bar moves each one per cent of the documents, and only then lets the window
        // repaint: a walk over a hundred thousand documents would spend more time in the
        // window's events than in its rows.
        int total = 0;
        int contador = 0;
        const FimBarraProgresso fim;
        corrige_hash_documentos(
            dm->Firebird, familia_hash(familia), *inicial,
            familia_hash(familia).ate_hoje ? std::optional<QDate>(relogio().date()) : std::nullopt,
            [&total](int n) {
                total = n;
                inicia_barra_progresso(n, QString());
            },
            [&] {
                if (++contador > total / 100.0) {
                    avanca_barra_progresso(contador, kAtualizandoDados);
                    contador = 0;
                }
            });
    }
    mostra_mensagem(kSucesso);
}

}  // namespace correcao_hash

void registra_reparos_hash() {
    namespace c = correcao_hash;
    registra_reparo(QStringLiteral("mnhash_empresa"), c::empresas);
    registra_reparo(QStringLiteral("mnhash_software_house"), [](Tfrmsuporte&) {
        c::tabela_inteira(
            QStringLiteral("Deseja Corrigir o Hash MD5 do Cadastro da Software House?"),
            QStringLiteral("CAD_SOFTWARE_HOUSE"), QStringLiteral("CADASTRO"));
    });
    registra_reparo(QStringLiteral("mnhash_impressora_fiscal"), [](Tfrmsuporte&) {
        c::tabela_inteira(
            QStringLiteral("Deseja Corrigir o Hash MD5 do Cadastro das Impressoras Fiscais?"),
            QStringLiteral("CAD_IMPRESSORA_FISCAL"), QStringLiteral("NUMERO_SERIE"));
    });
    registra_reparo(QStringLiteral("mnhash_produto"), c::produtos);
    const struct {
        const char* objeto;
        const char* pergunta;
        FamiliaDocumento familia;
    } documentos[] = {
        {"mnhash_pre_venda", "Deseja Corrigir o Hash MD5 dos Registros de Pré-Venda?",
         FamiliaDocumento::PreVenda},
        {"mnhash_pedido_venda", "Deseja Corrigir o Hash MD5 dos Pedidos de Venda?",
         FamiliaDocumento::PedidoVenda},
        {"mnhash_ordem_servico", "Deseja Corrigir o Hash MD5 das Ordens de Serviço?",
         FamiliaDocumento::OrdemServico},
        {"mnhash_nota_fiscal_venda", "Deseja Corrigir o Hash MD5 das Notas Fiscais de Venda?",
         FamiliaDocumento::NotaFiscalVenda},
        {"mnhash_cupom_fiscal", "Deseja Corrigir o Hash MD5 dos Cupons Fiscais?",
         FamiliaDocumento::CupomFiscal},
        {"mnhash_reducao_z", "Deseja Corrigir o Hash MD5 das Reduções Z?",
         FamiliaDocumento::ReducaoZ},
    };
    for (const auto& d : documentos) {
        const QString pergunta = QString::fromUtf8(d.pergunta);
        const FamiliaDocumento familia = d.familia;
        registra_reparo(QString::fromLatin1(d.objeto), [pergunta, familia](Tfrmsuporte& janela) {
            c::documentos(janela, pergunta, familia);
        });
    }
}

}  // namespace zx::admin::suporte
