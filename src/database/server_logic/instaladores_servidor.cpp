#include "database/server_logic/instaladores_servidor.h"

#include "database/server_logic/textos.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"

#include <QHash>

#include <stdexcept>
#include <string>

namespace zx {
namespace {

const std::vector<logica::Objeto>& objetos() {
    static const std::vector<logica::Objeto> todos = [] {
        std::vector<logica::Objeto> v;
        for (auto parte : {logica::objetos_cadastros(), logica::objetos_estoque(),
                           logica::objetos_compras(), logica::objetos_vendas()}) {
            for (auto& o : parte) {
                v.push_back(std::move(o));
            }
        }
        return v;
    }();
    return todos;
}

const logica::Objeto* procura(const QString& nome) {
    static const QHash<QString, const logica::Objeto*> indice = [] {
        QHash<QString, const logica::Objeto*> h;
        for (const auto& o : objetos()) {
            h.insert(o.nome, &o);
        }
        return h;
    }();
    return indice.value(nome, nullptr);
}

// One statement, line by line through the buffer, run and logged by the updater.
bool instala(MotorAtualizacao& m, const char* nome) {
    const logica::Objeto* o = procura(QString::fromLatin1(nome));
    if (!o) {
        throw std::logic_error(std::string("No server object named ") + nome);
    }
    const QStringList linhas = o->texto.split(QLatin1Char('\n'));
    bool primeira = true;
    for (const QString& linha : linhas) {
        m.adiciona_linha_comando(linha, primeira);
        primeira = false;
    }
    return m.executa_comando_banco_principal();
}

}  // namespace

bool cria_trigger_cad_pessoa_01(MotorAtualizacao& m) {
    return instala(m, "CAD_PESSOA_01");
}
bool cria_trigger_cad_pessoa_03(MotorAtualizacao& m) {
    return instala(m, "CAD_PESSOA_03");
}
bool cria_trigger_cad_produto_01(MotorAtualizacao& m) {
    return instala(m, "CAD_PRODUTO_01");
}
bool cria_trigger_mov_it_nota_fiscal_compra_02(MotorAtualizacao& m) {
    return instala(m, "MOV_IT_NOTA_FISCAL_COMPRA_02");
}
bool cria_trigger_mov_it_nota_fiscal_compra_04(MotorAtualizacao& m) {
    return instala(m, "MOV_IT_NOTA_FISCAL_COMPRA_04");
}
bool cria_trigger_mov_it_nota_fiscal_compra_05(MotorAtualizacao& m) {
    return instala(m, "MOV_IT_NOTA_FISCAL_COMPRA_05");
}
bool cria_trigger_mov_it_nota_venda_produto_03(MotorAtualizacao& m) {
    return instala(m, "MOV_IT_NOTA_VENDA_PRODUTO_03");
}
bool cria_trigger_mov_it_nota_venda_produto_04(MotorAtualizacao& m) {
    return instala(m, "MOV_IT_NOTA_VENDA_PRODUTO_04");
}
bool cria_trigger_mov_nota_fiscal_compra_02(MotorAtualizacao& m) {
    return instala(m, "MOV_NOTA_FISCAL_COMPRA_02");
}
bool cria_trigger_mov_nota_fiscal_compra_06(MotorAtualizacao& m) {
    return instala(m, "MOV_NOTA_FISCAL_COMPRA_06");
}
bool cria_trigger_mov_nota_fiscal_venda_02(MotorAtualizacao& m) {
    return instala(m, "MOV_NOTA_FISCAL_VENDA_02");
}
bool cria_trigger_mov_nota_fiscal_venda_03(MotorAtualizacao& m) {
    return instala(m, "MOV_NOTA_FISCAL_VENDA_03");
}
bool cria_trigger_mov_nota_fiscal_venda_04(MotorAtualizacao& m) {
    return instala(m, "MOV_NOTA_FISCAL_VENDA_04");
}
bool cria_trigger_mov_pedido_venda_02(MotorAtualizacao& m) {
    return instala(m, "MOV_PEDIDO_VENDA_02");
}
bool cria_trigger_mov_registro_nf_destinada_01(MotorAtualizacao& m) {
    return instala(m, "MOV_REGISTRO_NF_DESTINADA_01");
}
bool cria_trigger_mov_tabela_preco_promocao_01(MotorAtualizacao& m) {
    return instala(m, "MOV_TABELA_PRECO_PROMOCAO_01");
}

void cria_triggers_mov_it_movimentacao_estoque(MotorAtualizacao& m) {
    instala(m, "MOV_IT_MOVIMENTACAO_ESTOQUE_01");
    instala(m, "MOV_IT_MOVIMENTACAO_ESTOQUE_02");
    instala(m, "MOV_IT_MOVIMENTACAO_ESTOQUE_03");
}

bool cria_procedure_pro_busca_produto(MotorAtualizacao& m) {
    return instala(m, "PRO_BUSCA_PRODUTO");
}
bool cria_procedure_pro_corrige_grade_for_duplicada(MotorAtualizacao& m) {
    return instala(m, "PRO_CORRIGE_GRADE_FOR_DUPLICADA");
}
bool cria_procedure_pro_hist_compra_mensal_produto(MotorAtualizacao& m) {
    return instala(m, "PRO_HIST_COMPRA_MENSAL_PRODUTO");
}
bool cria_procedure_pro_hist_nota_fiscal_compra(MotorAtualizacao& m) {
    return instala(m, "PRO_HIST_NOTA_FISCAL_COMPRA");
}
bool cria_procedure_pro_hist_pedido_venda(MotorAtualizacao& m) {
    return instala(m, "PRO_HIST_PEDIDO_VENDA");
}
bool cria_procedure_pro_hist_pedido_compra(MotorAtualizacao& m) {
    return instala(m, "PRO_HIST_PEDIDO_COMPRA");
}
bool cria_procedure_pro_hist_venda_cliente(MotorAtualizacao& m) {
    return instala(m, "PRO_HIST_VENDA_CLIENTE");
}
bool cria_procedure_pro_mov_nota_fiscal_venda_nfe(MotorAtualizacao& m) {
    return instala(m, "PRO_MOV_NOTA_FISCAL_VENDA_NFE");
}
bool cria_procedure_pro_mov_nfe_devolucao_venda(MotorAtualizacao& m) {
    return instala(m, "PRO_MOV_NFE_DEVOLUCAO_VENDA");
}
bool cria_procedure_pro_mov_ordem_compra(MotorAtualizacao& m) {
    return instala(m, "PRO_MOV_ORDEM_COMPRA");
}
bool cria_procedure_pro_hist_cupom_fiscal(MotorAtualizacao& m) {
    return instala(m, "PRO_HIST_CUPOM_FISCAL");
}
bool cria_procedure_pro_hist_nota_fiscal_venda(MotorAtualizacao& m) {
    return instala(m, "PRO_HIST_NOTA_FISCAL_VENDA");
}

void registra_instaladores_estoque_compras_vendas(RegistroAtualizacao& registro) {
    for (const auto& o : objetos()) {
        if (o.posicao_lista == 0) {
            continue;
        }
        const QByteArray nome = o.nome.toLatin1();
        const QString instalador =
            (o.trigger ? QStringLiteral("cria_trigger_") : QStringLiteral("cria_procedure_")) +
            o.nome.toLower();
        InstaladorObjeto i{o.posicao_lista, instalador,
                           [nome](MotorAtualizacao& m) { instala(m, nome.constData()); }};
        if (o.trigger) {
            registro.registra_instalador_trigger(std::move(i));
        } else {
            registro.registra_instalador_procedure(std::move(i));
        }
    }
}

QStringList objetos_estoque_compras_vendas() {
    QStringList nomes;
    for (const auto& o : objetos()) {
        nomes << o.nome;
    }
    return nomes;
}

QString texto_objeto_servidor(const QString& nome) {
    const logica::Objeto* o = procura(nome);
    return o ? o->texto : QString();
}

}  // namespace zx
